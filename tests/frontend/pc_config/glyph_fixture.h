#pragma once

#include <optional>
#include <string>

#include "packs/pack_library.h"
#include "support/test_support.h"
#include "ui/ui.h"

namespace pc_test {

// A Ui whose core pack holds gs_art.sexp with the given text (none: no such file), and
// whose texture list has `textures` entries of 200 x 64 texels.
class GsArtUi {
public:
    explicit GsArtUi(const std::optional<std::string>& manifest, int textures = 4000);
    Ui& ui() { return ui_; }
    bool opened() const { return opened_; }

private:
    qt_test::TempDir dir_;
    PackLibrary library_;
    Ui ui_;
    bool opened_ = false;
};

// A plain record of one queued sprite, for comparing with expectations.
struct DrawnPiece {
    int texture;
    float src_x0, src_y0, src_x1, src_y1;
    float x, y, w, h;
    friend bool operator==(const DrawnPiece&, const DrawnPiece&) = default;
};

// The sprites the Ui was asked for this frame, as pieces (size = source size times scale).
std::vector<DrawnPiece> drawn_pieces(const Ui& ui);

} // namespace pc_test
