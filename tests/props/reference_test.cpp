// Physical sanity against the current international formulation for heavy water (IAPWS 2017).
// Our formulation is older and its zero points of energy and entropy differ by a constant, so
// energies and entropies are compared as differences from one state; the tolerances hold what
// the older formulation departs by (measured), with a margin, and still catch a wrong
// coefficient, a wrong branch or a wrong phase, which depart by far more.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "props/props.h"
#include "tests/props/stop.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReference = REFERENCE_DIR;

// The data rows of a reference table, split at commas; '#' lines and the column line skipped.
std::vector<std::vector<std::string>> rows_of(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  bool header_seen = false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (!header_seen) {
      header_seen = true;
      continue;
    }
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

double number(const std::string& cell) {
  return std::strtod(cell.c_str(), nullptr);
}

// The largest deviation seen for one quantity, with where it was seen.
struct Deviation {
  Deviation(const char* quantity, double tolerance) : quantity(quantity), tolerance(tolerance) {}
  const char* quantity;
  double tolerance;
  double largest = 0.0;
  std::string where;
  void add(double deviation, const std::string& state) {
    if (std::fabs(deviation) > std::fabs(largest)) {
      largest = deviation;
      where = state;
    }
  }
  void check() const {
    std::cout << "  " << quantity << ": largest deviation " << largest << " at " << where << "\n";
    EXPECT_LE(std::fabs(largest), tolerance) << quantity << " at " << where;
  }
};

double relative(double ours, double reference) {
  return ours / reference - 1.0;
}

class Reference : public props_test::PropertyTest {
 protected:
  void SetUp() override {
    if (!fs::is_directory(kReference)) GTEST_SKIP() << "no reference tables at " << kReference;
    PropertyTest::SetUp();
  }
};

// The saturation curve from 277 K to 643 K. Energies relative to the saturated liquid at the
// first temperature. Up to 630 K the formulations agree to 0.1 % in pressure, 0.06 % (liquid)
// and 0.25 % (vapour) in volume and 3 kJ/kg in energy. Closer to the critical point (ours at
// 643.89 K, theirs at 643.847 K) they part steeply: at 643 K by 1 % and 4 % in the volumes and
// 10 to 18 kJ/kg in the energies.
TEST_F(Reference, SaturationCurve) {
  const auto rows = rows_of(kReference / "iapws2017-d2o-saturation.csv");
  ASSERT_GT(rows.size(), 50u);
  struct Band {
    double T_high;
    Deviation p, vf, vg, hf, hg, uf, ug;
  };
  Band bands[] = {
      {630.0,
       {"p (relative), up to 630 K", 1.5e-3},
       {"vf (relative), up to 630 K", 1e-3},
       {"vg (relative), up to 630 K", 3.5e-3},
       {"hf (kJ/kg), up to 630 K", 4.5},
       {"hg (kJ/kg), up to 630 K", 4.5},
       {"uf (kJ/kg), up to 630 K", 4.5},
       {"ug (kJ/kg), up to 630 K", 4.5}},
      {643.0,
       {"p (relative), above 630 K", 1.5e-3},
       {"vf (relative), above 630 K", 0.02},
       {"vg (relative), above 630 K", 0.06},
       {"hf (kJ/kg), above 630 K", 25.0},
       {"hg (kJ/kg), above 630 K", 25.0},
       {"uf (kJ/kg), above 630 K", 25.0},
       {"ug (kJ/kg), above 630 K", 25.0}},
  };
  double offset = 0.0;
  for (const auto& row : rows) {
    const float T = static_cast<float>(number(row[0]));
    const props::SaturationRow r = props::saturation_row_at_temperature(T);
    if (&row == &rows.front()) offset = r.HF - number(row[4]);
    Band& band = T <= bands[0].T_high ? bands[0] : bands[1];
    ASSERT_LE(T, band.T_high);
    const std::string at = row[0] + " K";
    band.p.add(relative(r.P, number(row[1])), at);
    band.vf.add(relative(r.VF, number(row[2])), at);
    band.vg.add(relative(r.VG, number(row[3])), at);
    band.hf.add(r.HF - offset - number(row[4]), at);
    band.hg.add(r.HG - offset - number(row[5]), at);
    band.uf.add(r.UF - offset - number(row[6]), at);
    band.ug.add(r.UG - offset - number(row[7]), at);
  }
  for (const Band& b : bands)
    for (const Deviation* d : {&b.p, &b.vf, &b.vg, &b.hf, &b.hg, &b.uf, &b.ug}) d->check();
}

// Single-phase states at 10 kPa to 21600 kPa and 280 K to 640 K. Energies and entropy relative
// to the first state of the grid (liquid at 10 kPa, 280 K). The formulations agree to 0.06 % in
// liquid volume, 0.53 % in vapour volume (largest at 20000 kPa, 640 K), 3.1 kJ/kg in energy and
// 0.01 kJ/(kg K) in entropy.
TEST_F(Reference, SinglePhaseGrid) {
  const auto rows = rows_of(kReference / "iapws2017-d2o-single-phase.csv");
  ASSERT_GT(rows.size(), 200u);
  Deviation v_liquid{"v liquid (relative)", 1e-3}, v_vapour{"v vapour (relative)", 8e-3},
      h{"h (kJ/kg)", 4.5}, u{"u (kJ/kg)", 4.5}, s{"s (kJ/(kg K))", 0.015};
  double energy_offset = 0.0, entropy_offset = 0.0;
  for (const auto& row : rows) {
    const float P = static_cast<float>(number(row[0]));
    const float T = static_cast<float>(number(row[1]));
    const std::string at = row[0] + " kPa, " + row[1] + " K";
    props::SinglePhaseRow r{};
    ASSERT_FALSE(props_test::stop_of([&] { r = props::single_phase_row(P, T); })) << at;
    if (&row == &rows.front()) {
      energy_offset = r.U - number(row[6]);
      entropy_offset = r.S - number(row[7]);
    }
    (row[2] == "liquid" ? v_liquid : v_vapour).add(relative(r.V, number(row[4])), at);
    h.add(r.H - energy_offset - number(row[5]), at);
    u.add(r.U - energy_offset - number(row[6]), at);
    s.add(r.S - entropy_offset - number(row[7]), at);
  }
  for (const Deviation* d : {&v_liquid, &v_vapour, &h, &u, &s}) d->check();
}

}  // namespace
