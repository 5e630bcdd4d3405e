// The tables of the d2o program, for programs that write them (d2o-table, the web page): the
// rows by their loop integers as the program steps them, the text layout and fixed-point edit of
// the program's tables, and the states of the IAPWS-2017 tables beside them. Units and errors as
// in d2o/d2o.h; each row function computes one row and allocates nothing.
//
// A table runs over one variable, a temperature in degrees Celsius or a pressure in kPa, in
// exact hundredths: the loop integer I stands for I / 100.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "d2o/d2o.h"

// Every declaration below is part of the shared library's interface: exported from it.
#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif
namespace d2o::tables {

enum class Table {
  saturation_t,  // saturation table keyed by temperature, deg C
  saturation_p,  // saturation table keyed by pressure, kPa
  single_phase,  // liquid and vapour table at a fixed pressure, keyed by temperature, deg C
};

// The temperature of loop integer I as the program computes it, K: I / 100 + 273.15 in extended
// precision, rounded once to a float.
float temperature_of_step(std::int32_t I);

// The pressure of loop integer I, kPa: I / 100, rounded to a float.
float pressure_of_step(std::int32_t I);

// T in K as the tables show it in degrees Celsius: T - 273.15, rounded to a float.
float celsius(float T);

// The rows of the program's three tables at loop integer I: saturation_row_by_temperature at
// temperature_of_step(I), saturation_row_by_pressure at pressure_of_step(I), and single_phase_row
// at the fixed pressure P and temperature_of_step(I), with their ranges and errors.
SaturationRow saturation_t_row(std::int32_t I);
SaturationRow saturation_p_row(std::int32_t I);
SinglePhaseRow single_phase_row(float P, std::int32_t I);

// Whether a single-phase state of the program's table, of specific volume v (m3/kg), is liquid:
// denser than the critical density of IAPWS-2017, which lies between the densities of the
// liquid and of the vapour at every temperature of the table (up to the critical one).
bool is_liquid(float v);

// The F edit of the program's tables: the w characters (w >= 1) of x under Fw.d at out, as the
// program writes its fields (asterisks where x is too wide).
void edit_fixed(float x, int w, int d, char* out);

// One field of a row of the program's table and its item: the name (as d2o-table's CSV and JSON
// name it) and unit, the blanks written before the field, its width and decimals (Fw.d).
struct Field {
  std::string_view name;
  std::string_view unit;
  int blanks;
  int width;
  int decimals;
};

// How the program writes a table: its title line and column header line as the screen shows
// them, and the fields of a row, the first of which holds the carriage control.
struct Layout {
  std::string_view title;
  std::string_view column_header;
  std::span<const Field> fields;
};

const Layout& layout(Table table);

// The single-phase heading's line around its two fields, the pressure (F9.2) and the saturation
// temperature (F7.2) in deg C: the texts before the pressure (" PRESSURE =" without its carriage
// control), between the two, and after the temperature.
struct PressureLine {
  std::string_view before_pressure;
  std::string_view before_temperature;
  std::string_view after_temperature;
};

const PressureLine& pressure_line();

// Held by a thread that computes rows for as long as the thread runs: releases the thread's
// resources of the library before the thread ends, where the end of the thread could not
// (MinGW); elsewhere it does nothing.
class RowThread {
 public:
  RowThread();
  RowThread(const RowThread&) = delete;
  RowThread& operator=(const RowThread&) = delete;
  ~RowThread();
};

}  // namespace d2o::tables

namespace d2o::iapws2017 {

// The temperature of the formulation's reference state, K: u = 0 and s = 0 for the saturated
// liquid at the triple point.
double reference_temperature();

// The fixed pressure P (kPa) of a single-phase table: its saturation temperature (K, NaN where P
// is off the saturation curve) and the phase boundary of the table's states, liquid below it and
// vapour at and above it: the saturation temperature, or without one minus infinity below the
// triple-point pressure (the vapour) and infinity above the curve (the liquid branch, the one
// root above the critical temperature). A pressure outside the formulation's range, which every
// state of the table would refuse, throws d2o::Error (pressure_out_of_range).
struct Isobar {
  double saturation_temperature;
  double phase_boundary;
};
Isobar table_isobar(double P);

// The state of a single-phase table at P (kPa) and T (K): from the triple-point temperature up
// on the side of the phase boundary (Isobar) that T lies on, refused as solid above the melting
// curve of ice VI; below it the stable fluid, liquid between the melting curves and vapour below
// the sublimation pressure, refused as solid elsewhere. Ranges and errors of state_pt.
State table_state(double P, double T, double phase_boundary,
                  ViscosityForm form = ViscosityForm::full);

}  // namespace d2o::iapws2017
#if defined(__GNUC__)
#pragma GCC visibility pop
#endif
