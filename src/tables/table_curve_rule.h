#pragma once

#include <cstdint>
#include <string_view>

#include "sexp/sexp.h"

// How one kind of table reads the curve notation (key (curve base at_mid at_max mid
// negative)). The tables share the notation but not the rest: which lists they take as
// a curve and how their numbers read differ from table to table, and each table's
// values must stay exactly what they were, so the differences are spelled here.
template <typename Curve>
struct TableCurveRule {
    using Value = decltype(Curve::base);

    // What a key without a curve the rule takes reads as.
    Curve fallback{};
    // A curve list with fewer children than this (its head included) is no curve.
    std::uint32_t min_children = 0;
    // The bare atom a curve list must start with; empty: the head is not checked.
    std::string_view head;
    // Whether a plain value after the key is the curve's base (the rest as fallback).
    bool plain_base = false;
    // Number rules for base, at_mid and at_max, then for mid and negative. A missing
    // node (a curve list cut short) is passed as an invalid handle.
    Value (*value)(bsexp::SexpRef node) = nullptr;
    std::int32_t (*integer)(bsexp::SexpRef node) = nullptr;
};
