#pragma once

// The s-expression library, all of it.

#include "sexp/parse_storage.h"
#include "sexp/sexp_document.h"
#include "sexp/sexp_error.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_iter.h"
#include "sexp/sexp_memory_stats.h"
#include "sexp/sexp_node.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_quote.h"
#include "sexp/sexp_ref.h"
#include "sexp/sexp_token.h"
#include "sexp/sexp_tokenize.h"
#include "sexp/sexp_tree.h"
#include "sexp/sexp_values.h"
