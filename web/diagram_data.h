// The property diagrams of the web page, computed from the public IAPWS-2017 library: T-s, p-h
// (for a logarithmic pressure axis), h-s and p-T, as JSON for the page to draw.
#pragma once

#include <string>
#include <string_view>

namespace web {

// The diagram named by kind ("T-s", "p-h", "h-s" or "p-T") as one JSON object:
//   {"diagram": kind, "x": {"name", "unit", "log"}, "y": {...},
//    "series": [{"name", "kind", "points": [x0, y0, x1, y1, ...]}, ...],
//    "marks": [{"name", "x", "y"}, ...]}
// On T-s, p-h and h-s: the saturation dome (kind "saturation", the liquid and the vapour
// branches joined at the critical point), the lines of constant quality 0.1 to 0.9 ("quality"),
// and isobars (T-s, h-s) or isotherms (p-h) at round values ("isobar", "isotherm"), each through
// the dome at its saturation state; on p-T the saturation curve, the sublimation curve and the
// melting curves of ice Ih, III, V and VI ("melting", "sublimation"). Marks: the critical point,
// and on p-T the triple point. Points the library refuses are left out. An unknown kind gives
// {"error": "..."}. Remembers nothing.
std::string diagram_json(std::string_view kind);

}  // namespace web
