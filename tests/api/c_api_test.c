/* The C interface, from C11: the release's verification values through a state given by (T, rho)
 * and by (p, T), reference states found again from (p, u), (rho, u) and (h, s) and by the pair
 * chosen at run time, the saturation state, the derivatives, named coefficients and slopes along
 * the saturation curve against the central differences of the formulation at 50 digits (the
 * fixtures of tests/data), the legacy functions' values, and the failures (a state out of range,
 * a NULL result pointer, an argument that is not finite, an option out of its enumeration; every
 * function given NaN, an infinity or NULL; a two-phase state's derivative), each returned as its
 * kind and kept per thread with its words and refusal.
 * Prints one line per failed check and exits 1 when any failed. */
#include <d2o/c_api.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <threads.h>

/* Defined in c_api_header.cpp: the header compiled as C++. */
int c_api_header_compiles_as_cxx(void);

static int failures = 0;

static void check(int passed, const char* what) {
  if (!passed) {
    printf("c_api_test: FAILED: %s\n", what);
    ++failures;
  }
}

/* |actual - expected| within half a unit in the 9th significant digit of the printed value. */
static int agrees(double actual, double expected) {
  return fabs(actual - expected) <= 0.5e-8 * fabs(expected);
}

/* The release's molar units to ours: M = 20.027508 g/mol. */
static const double molar_mass = 20.027508;

static void verification_values(void) {
  /* Single-phase states at 300 K, 55.126 mol/dm3 and at 500 K, 0.05 mol/dm3. */
  static const struct {
    double T, rho_molar, p_MPa, cv_molar, w, s_molar;
  } states[] = {
      {300, 55.126, 0.529123711e-1, 0.833839128e2, 0.140374625e4, 0.673910582e1},
      {500, 0.05, 0.206052588, 0.294298102e2, 0.514480413e3, 0.140879085e3},
      {643.8, 20, 0.216503820e2, 0.992661842e2, 0.256043612e3, 0.817656125e2},
  };
  for (size_t i = 0; i < sizeof states / sizeof states[0]; ++i) {
    d2o_iapws2017_state by_density;
    const int status =
        d2o_iapws2017_state_trho(states[i].T, states[i].rho_molar * molar_mass, &by_density);
    check(status == D2O_OK, "state_trho succeeds");
    check(agrees(by_density.p, states[i].p_MPa * 1e3), "state_trho: p");
    check(agrees(by_density.cv, states[i].cv_molar / molar_mass), "state_trho: cv");
    check(agrees(by_density.w, states[i].w), "state_trho: w");
    check(agrees(by_density.s, states[i].s_molar / molar_mass), "state_trho: s");
    check(by_density.v == 1 / by_density.rho, "state_trho: v = 1 / rho");
    check(isnan(by_density.x) && isnan(by_density.sigma), "state_trho: single phase");
    check(by_density.mu > 0 && by_density.k > 0, "state_trho: transport properties");

    d2o_iapws2017_state by_pressure;
    /* Back from its own pressure: near the critical point a published p of 9 digits would leave
     * the density uncertain in its 7th. */
    check(d2o_iapws2017_state_pt(by_density.p, states[i].T, &by_pressure) == D2O_OK,
          "state_pt succeeds");
    check(agrees(by_pressure.rho, states[i].rho_molar * molar_mass), "state_pt: rho");
  }
  check(d2o_iapws2017_phase_name(D2O_PHASE_LIQUID)[0] == 'l', "phase name");

  /* The saturation state at 450 K. */
  d2o_iapws2017_saturation saturation;
  check(d2o_iapws2017_saturation_by_temperature(450, &saturation) == D2O_OK,
        "saturation_by_temperature succeeds");
  check(agrees(saturation.p, 0.921212105e3), "saturation: p");
  check(agrees(saturation.liquid.rho, 0.492937575e2 * molar_mass), "saturation: liquid rho");
  check(agrees(saturation.vapour.rho, 0.264075691 * molar_mass), "saturation: vapour rho");
  check(agrees(saturation.vapour.h - saturation.liquid.h,
               (0.515019146e5 - 0.145127149e5) / molar_mass),
        "saturation: enthalpy of vaporisation");
  check(saturation.liquid.phase == D2O_PHASE_LIQUID && saturation.liquid.x == 0 &&
            saturation.vapour.phase == D2O_PHASE_VAPOUR && saturation.vapour.x == 1,
        "saturation: the two phases");
  double p = 0;
  check(d2o_iapws2017_saturation_pressure(450, &p) == D2O_OK && agrees(p, 0.921212105e3),
        "saturation_pressure");
}

/* |actual - expected| within relative * |expected|. */
static int within(double actual, double expected, double relative) {
  return fabs(actual - expected) <= relative * fabs(expected);
}

/* a and b agree in every field but the transport properties' (NaN equal to NaN). */
static int same_thermodynamic_state(const d2o_iapws2017_state* a, const d2o_iapws2017_state* b) {
  const double values[][2] = {{a->p, b->p},
                              {a->T, b->T},
                              {a->rho, b->rho},
                              {a->v, b->v},
                              {a->u, b->u},
                              {a->h, b->h},
                              {a->s, b->s},
                              {a->cv, b->cv},
                              {a->cp, b->cp},
                              {a->w, b->w},
                              {a->x, b->x},
                              {a->sigma, b->sigma},
                              {a->kappa_T, b->kappa_T},
                              {a->alpha_p, b->alpha_p},
                              {a->mu_JT, b->mu_JT},
                              {a->isentropic_exponent, b->isentropic_exponent},
                              {a->internal_pressure, b->internal_pressure}};
  int same = a->phase == b->phase;
  for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i)
    same &= values[i][0] == values[i][1] || (isnan(values[i][0]) && isnan(values[i][1]));
  return same;
}

/* Reference states (p, T) of the iapws package, found again from their (p, u), (rho, u) and
 * (h, s), one by each pair's function and by d2o_iapws2017_state; a liquid's pressure from its
 * density or its (h, s) only to what the file's digits of them move it. */
static void states_by_energies(void) {
  static const struct {
    double p, T, rho, u, h, s;
    int phase;
  } states[] = {
      {1000, 400, 1040.55398517, 513.5735354, 514.534562, 1.535100258, D2O_PHASE_LIQUID},
      {10, 450, 0.0535622021602, 2439.087071, 2625.785892, 8.10678087, D2O_PHASE_VAPOUR},
      {1000, 590, 4.17599624315, 2627.877357, 2867.341174, 6.675763038, D2O_PHASE_VAPOUR},
      {20000, 640, 171.884752125, 2204.501056, 2320.85809, 4.743089807, D2O_PHASE_VAPOUR},
  };
  for (size_t i = 0; i < sizeof states / sizeof states[0]; ++i) {
    const double liquid_p = states[i].phase == D2O_PHASE_LIQUID ? 1e-5 : 1e-8;
    d2o_iapws2017_state by_pu, by_rhou, by_hs, chosen;
    check(d2o_iapws2017_state_pu(states[i].p, states[i].u, &by_pu) == D2O_OK &&
              within(by_pu.T, states[i].T, 1e-9) && within(by_pu.rho, states[i].rho, 1e-8) &&
              by_pu.phase == states[i].phase,
          "state_pu: T, rho and phase");
    check(d2o_iapws2017_state_rhou(states[i].rho, states[i].u, &by_rhou) == D2O_OK &&
              within(by_rhou.T, states[i].T, 1e-9) && within(by_rhou.p, states[i].p, liquid_p) &&
              by_rhou.phase == states[i].phase,
          "state_rhou: p, T and phase");
    check(d2o_iapws2017_state_hs(states[i].h, states[i].s, &by_hs) == D2O_OK &&
              within(by_hs.T, states[i].T, 1e-8) && within(by_hs.p, states[i].p, liquid_p) &&
              by_hs.phase == states[i].phase && by_hs.mu > 0,
          "state_hs: p, T, phase and transport");
    check(d2o_iapws2017_state_by_pair(D2O_PAIR_HS, states[i].h, states[i].s, D2O_PROPERTIES_ALL,
                                      D2O_VISCOSITY_FULL, &chosen) == D2O_OK &&
              same_thermodynamic_state(&chosen, &by_hs) && chosen.mu == by_hs.mu &&
              chosen.k == by_hs.k,
          "state_by_pair(D2O_PAIR_HS) is state_hs");
    check(d2o_iapws2017_state_by_pair(D2O_PAIR_RHOU, states[i].rho, states[i].u,
                                      D2O_PROPERTIES_THERMODYNAMIC, D2O_VISCOSITY_FULL,
                                      &chosen) == D2O_OK &&
              same_thermodynamic_state(&chosen, &by_rhou) && isnan(chosen.mu) && isnan(chosen.k) &&
              isnan(chosen.Pr) && chosen.mu_extrapolated == 0,
          "state_by_pair(D2O_PAIR_RHOU), thermodynamic: the same state without transport");
  }

  /* A two-phase state at 1000 kPa, x = 0.5: u = h - p v of the file's mixture. */
  const double p = 1000, T = 453.494397144763, v = 0.0879162818329, h = 1657.02324318,
               s = 4.08607788003;
  const d2o_iapws2017_state* found[3];
  d2o_iapws2017_state by_pu, by_rhou, by_hs;
  check(d2o_iapws2017_state_pu(p, h - p * v, &by_pu) == D2O_OK &&
            d2o_iapws2017_state_rhou(1 / v, h - p * v, &by_rhou) == D2O_OK &&
            d2o_iapws2017_state_hs(h, s, &by_hs) == D2O_OK,
        "the two-phase state by (p, u), (rho, u) and (h, s)");
  found[0] = &by_pu, found[1] = &by_rhou, found[2] = &by_hs;
  for (int i = 0; i < 3; ++i)
    check(found[i]->phase == D2O_PHASE_TWO_PHASE && within(found[i]->x, 0.5, 1e-8) &&
              within(found[i]->T, T, 1e-9) && within(found[i]->p, p, 1e-8) &&
              !isnan(found[i]->sigma),
          "the two-phase state: p, T, x and sigma");

  /* Refusals: a u below the fluid's at 1000 kPa (its quantity the internal energy), a pair or
   * an option out of its enumeration. */
  d2o_iapws2017_state untouched = by_pu;
  d2o_refusal refusal;
  check(d2o_iapws2017_state_pu(1000, -500, &untouched) != D2O_OK &&
            d2o_error_refusal(&refusal) == D2O_OK &&
            refusal.quantity == D2O_QUANTITY_INTERNAL_ENERGY && refusal.value == -500 &&
            strcmp(d2o_quantity_name(refusal.quantity), "internal_energy") == 0 &&
            same_thermodynamic_state(&untouched, &by_pu),
        "state_pu(u = -500 kJ/kg): the internal energy refused");
  check(d2o_iapws2017_state_by_pair(9, 1000, 400, D2O_PROPERTIES_ALL, D2O_VISCOSITY_FULL,
                                    &untouched) == D2O_INVALID_ARGUMENT &&
            strstr(d2o_error_message(), "pair 9") != NULL,
        "state_by_pair(pair 9): invalid_argument");
  check(d2o_iapws2017_state_by_pair(D2O_PAIR_PT, 1000, 400, 2, D2O_VISCOSITY_FULL, &untouched) ==
                D2O_INVALID_ARGUMENT &&
            d2o_iapws2017_state_by_pair(D2O_PAIR_PT, 1000, 400, D2O_PROPERTIES_ALL, -1,
                                        &untouched) == D2O_INVALID_ARGUMENT &&
            d2o_iapws2017_state_by_pair(D2O_PAIR_PT, 1000, 400, D2O_PROPERTIES_ALL,
                                        D2O_VISCOSITY_FULL, NULL) == D2O_INVALID_ARGUMENT &&
            same_thermodynamic_state(&untouched, &by_pu),
        "state_by_pair: properties 2, form -1 and a NULL result refused");
}

/* Within 1e-9 relative of a value of the fixtures (a zero exactly). */
static int near_fixture(double actual, double expected) {
  return fabs(actual - expected) <= 1e-9 * fabs(expected);
}

/* The fields of the next data line of the fixture f (its '#' lines skipped), split at its commas
 * in line; the number of fields, 0 at the end. */
static int next_row(FILE* f, char* line, int size, char* fields[], int capacity) {
  while (fgets(line, size, f)) {
    if (line[0] == '#') continue;
    int n = 0;
    char* at = line;
    line[strcspn(line, "\r\n")] = '\0';
    while (n < capacity) {
      fields[n++] = at;
      at = strchr(at, ',');
      if (!at) break;
      *at++ = '\0';
    }
    return n;
  }
  return 0;
}

static FILE* open_fixture(const char* name) {
  char path[1024];
  snprintf(path, sizeof path, "%s/%s", D2O_TEST_DATA_DIR, name);
  FILE* f = fopen(path, "r");
  check(f != NULL, path);
  return f;
}

/* The d2o_variable of a name of the fixtures, or -1. */
static int variable_named(const char* name) {
  for (int v = D2O_VARIABLE_P; v <= D2O_VARIABLE_S; ++v)
    if (strcmp(d2o_iapws2017_variable_name(v), name) == 0) return v;
  return -1;
}

/* Every quantity's derivative along every independent pair (b varied, c held) at the fixtures'
 * eight states, and their named coefficients. */
static void derivatives_of_states(void) {
  char line[1024], *fields[16];
  FILE* f = open_fixture("iapws2017-derivatives.csv");
  if (!f) return;
  next_row(f, line, sizeof line, fields, 16); /* p,T,b,c,dp,dT,drho,dv,du,dh,ds */
  int rows = 0, disagreeing = 0;
  while (next_row(f, line, sizeof line, fields, 16) == 11) {
    d2o_iapws2017_state state;
    const int b = variable_named(fields[2]), c = variable_named(fields[3]);
    ++rows;
    if (d2o_iapws2017_state_pt(strtod(fields[0], NULL), strtod(fields[1], NULL), &state) || b < 0 ||
        c < 0) {
      ++disagreeing;
      continue;
    }
    for (int a = D2O_VARIABLE_P; a <= D2O_VARIABLE_S; ++a) {
      double value = NAN;
      const double expected = strtod(fields[4 + a], NULL);
      if (d2o_iapws2017_derivative(&state, a, b, c, &value) != D2O_OK ||
          !near_fixture(value, expected)) {
        printf("c_api_test: (d%s/d%s)_%s at %s kPa, %s K: %.17g, not %.17g\n",
               d2o_iapws2017_variable_name(a), fields[2], fields[3], fields[0], fields[1], value,
               expected);
        ++disagreeing;
      }
    }
  }
  fclose(f);
  check(rows == 8 * 40 && disagreeing == 0, "derivative: the fixtures' first derivatives");

  f = open_fixture("iapws2017-coefficients.csv");
  if (!f) return;
  next_row(f, line, sizeof line, fields, 16); /* p,T,rho,kappa_T,...,internal_pressure */
  rows = disagreeing = 0;
  while (next_row(f, line, sizeof line, fields, 16) == 8) {
    d2o_iapws2017_state s;
    ++rows;
    if (d2o_iapws2017_state_pt(strtod(fields[0], NULL), strtod(fields[1], NULL), &s) ||
        !near_fixture(s.kappa_T, strtod(fields[3], NULL)) ||
        !near_fixture(s.alpha_p, strtod(fields[4], NULL)) ||
        !near_fixture(s.mu_JT, strtod(fields[5], NULL)) ||
        !near_fixture(s.isentropic_exponent, strtod(fields[6], NULL)) ||
        !near_fixture(s.internal_pressure, strtod(fields[7], NULL))) {
      printf("c_api_test: the coefficients at %s kPa, %s K\n", fields[0], fields[1]);
      ++disagreeing;
    }
  }
  fclose(f);
  check(rows == 8 && disagreeing == 0, "state: the fixtures' named coefficients");
}

/* The slopes along the saturation curve at the fixtures' temperatures, from the triple point to
 * 640 K. */
static void saturation_slopes(void) {
  char line[1024], *fields[16];
  FILE* f = open_fixture("iapws2017-saturation-derivatives.csv");
  if (!f) return;
  next_row(f, line, sizeof line, fields, 16); /* by,T,p,dp_dT,...,dh_vapour_dp */
  int rows = 0, disagreeing = 0;
  while (next_row(f, line, sizeof line, fields, 16) == 8) {
    if (strcmp(fields[0], "T") != 0) continue;
    d2o_iapws2017_saturation saturation;
    d2o_iapws2017_saturation_slopes d;
    ++rows;
    if (d2o_iapws2017_saturation_by_temperature(strtod(fields[1], NULL), &saturation) ||
        d2o_iapws2017_saturation_derivatives(&saturation, &d) ||
        !near_fixture(d.dp_dT, strtod(fields[3], NULL)) ||
        !near_fixture(d.drho_liquid_dT, strtod(fields[4], NULL)) ||
        !near_fixture(d.drho_vapour_dT, strtod(fields[5], NULL)) ||
        !near_fixture(d.dh_liquid_dp, strtod(fields[6], NULL)) ||
        !near_fixture(d.dh_vapour_dp, strtod(fields[7], NULL))) {
      printf("c_api_test: the slopes at %s K\n", fields[1]);
      ++disagreeing;
    }
  }
  fclose(f);
  check(rows == 7 && disagreeing == 0, "saturation_derivatives: the fixtures' slopes");
}

/* A two-phase state has no single-phase derivative; variables out of the enumeration, a pair
 * that cannot vary apart and NULL pointers are refused. */
static void derivatives_refused(void) {
  d2o_iapws2017_state mixture, liquid;
  d2o_refusal refusal;
  double untouched = -1;
  check(d2o_iapws2017_state_px(1000, 0.25, &mixture) == D2O_OK && isnan(mixture.kappa_T) &&
            isnan(mixture.alpha_p) && isnan(mixture.mu_JT) && isnan(mixture.isentropic_exponent) &&
            isnan(mixture.internal_pressure),
        "a two-phase state has no named coefficients");
  check(d2o_iapws2017_derivative(&mixture, D2O_VARIABLE_H, D2O_VARIABLE_P, D2O_VARIABLE_T,
                                 &untouched) == D2O_NO_PHASE &&
            untouched == -1,
        "derivative of a two-phase state: no_phase");
  check(d2o_error_refusal(&refusal) == D2O_OK && refusal.quantity == D2O_QUANTITY_VAPOUR_FRACTION &&
            refusal.value == 0.25,
        "the two-phase state's refusal: its vapour fraction");
  check(strstr(d2o_error_message(), "(dh/dp)_T of a two-phase state") != NULL,
        "the two-phase state's message names the derivative");
  check(d2o_iapws2017_state_pt(1000, 300, &liquid) == D2O_OK, "state_pt succeeds");
  check(d2o_iapws2017_derivative(&liquid, D2O_VARIABLE_U, D2O_VARIABLE_RHO, D2O_VARIABLE_V,
                                 &untouched) == D2O_INVALID_ARGUMENT &&
            strstr(d2o_error_message(), "rho cannot vary while v is held") != NULL,
        "(du/drho)_v: invalid_argument");
  check(d2o_iapws2017_derivative(&liquid, D2O_VARIABLE_U, D2O_VARIABLE_S, D2O_VARIABLE_S,
                                 &untouched) == D2O_INVALID_ARGUMENT,
        "(du/ds)_s: invalid_argument");
  check(d2o_iapws2017_derivative(&liquid, 7, D2O_VARIABLE_P, D2O_VARIABLE_T, &untouched) ==
                D2O_INVALID_ARGUMENT &&
            d2o_iapws2017_derivative(&liquid, D2O_VARIABLE_H, -1, D2O_VARIABLE_T, &untouched) ==
                D2O_INVALID_ARGUMENT &&
            strstr(d2o_error_message(), "variable -1") != NULL && untouched == -1,
        "a variable out of the enumeration: invalid_argument");
  check(strcmp(d2o_iapws2017_variable_name(D2O_VARIABLE_RHO), "rho") == 0 &&
            strcmp(d2o_iapws2017_variable_name(7), "") == 0,
        "variable names");
  d2o_iapws2017_saturation saturation;
  d2o_iapws2017_saturation_slopes slopes;
  check(d2o_iapws2017_derivative(NULL, D2O_VARIABLE_H, D2O_VARIABLE_P, D2O_VARIABLE_T,
                                 &untouched) == D2O_INVALID_ARGUMENT &&
            d2o_iapws2017_derivative(&liquid, D2O_VARIABLE_H, D2O_VARIABLE_P, D2O_VARIABLE_T,
                                     NULL) == D2O_INVALID_ARGUMENT &&
            d2o_iapws2017_saturation_by_temperature(450, &saturation) == D2O_OK &&
            d2o_iapws2017_saturation_derivatives(NULL, &slopes) == D2O_INVALID_ARGUMENT &&
            d2o_iapws2017_saturation_derivatives(&saturation, NULL) == D2O_INVALID_ARGUMENT,
        "the derivatives refuse NULL pointers");
}

static void legacy_values(void) {
  /* T = 643.89 K: the reduced temperature and every power of it are 0, so p = pc exactly. */
  float P = 0;
  check(d2o_saturation_pressure(643.89f, &P) == D2O_OK && P == 21660.0f,
        "legacy saturation_pressure(643.89) == 21660 kPa");
  /* The single-phase table at 1000 kPa, 180 deg C prints v = .0010168 m3/kg, h = 739.6 kJ/kg. */
  const float T = (float)(180.0L + 273.15f);
  d2o_single_phase_values row;
  check(d2o_single_phase_row(1000.0f, T, &row) == D2O_OK, "legacy single_phase_row succeeds");
  char printed[32];
  snprintf(printed, sizeof printed, "%.7f %.1f", row.volume, row.enthalpy);
  check(strcmp(printed, "0.0010168 739.6") == 0, "legacy single_phase_row: v and h");
}

static void failures_reported(void) {
  d2o_refusal refusal;
  double untouched = -1;

  /* Above the critical temperature: refused with its temperature and the curve's upper end. */
  check(d2o_iapws2017_saturation_pressure(700, &untouched) == D2O_TEMPERATURE_OUT_OF_RANGE,
        "saturation_pressure(700 K): temperature_out_of_range");
  check(untouched == -1, "a failure leaves the result untouched");
  check(strstr(d2o_error_message(), "700 K") != NULL, "the message names 700 K");
  check(d2o_error_refusal(&refusal) == D2O_OK && refusal.quantity == D2O_QUANTITY_TEMPERATURE &&
            refusal.value == 700 && refusal.limit > 643.84 && refusal.limit < 643.85,
        "the refusal: temperature 700 K, limit the critical temperature");
  check(strcmp(d2o_error_kind_name(D2O_TEMPERATURE_OUT_OF_RANGE), "temperature_out_of_range") == 0,
        "kind name");
  check(strcmp(d2o_quantity_name(refusal.quantity), "temperature") == 0, "quantity name");

  /* A solid state: ice VI at 1000 MPa, 280 K. */
  d2o_iapws2017_state state;
  check(d2o_iapws2017_state_pt(1e6, 280, &state) == D2O_SOLID_PHASE, "state_pt: solid_phase");
  check(strstr(d2o_error_message(), "ice VI") != NULL, "the message names the ice");

  /* The legacy density above the tables' highest pressure. */
  float rho = 0;
  check(d2o_density(30000.0f, 400.0f, &rho) == D2O_PRESSURE_OUT_OF_RANGE,
        "legacy density(30000 kPa): pressure_out_of_range");

  /* Arguments the functions cannot take. */
  check(d2o_iapws2017_density(NAN, 400, &untouched) == D2O_INVALID_ARGUMENT,
        "density(NaN): invalid_argument");
  check(d2o_error_refusal(&refusal) == D2O_OK && refusal.quantity == D2O_QUANTITY_PRESSURE,
        "density(NaN) refuses the pressure");
  check(d2o_iapws2017_state_ph(1000, INFINITY, &state) == D2O_INVALID_ARGUMENT,
        "state_ph(h = inf): invalid_argument");
  float T = 0;
  check(d2o_saturation_temperature(NAN, &T) == D2O_INVALID_ARGUMENT,
        "legacy saturation_temperature(NaN): invalid_argument");
  check(d2o_iapws2017_state_pt(1000, 400, NULL) == D2O_INVALID_ARGUMENT,
        "state_pt(NULL): invalid_argument");
  check(strstr(d2o_error_message(), "d2o_iapws2017_state_pt") != NULL,
        "the NULL pointer's message names the function");
  check(d2o_error_refusal(NULL) == D2O_INVALID_ARGUMENT, "error_refusal(NULL): invalid_argument");
  check(
      d2o_iapws2017_viscosity(400, 1000, 7, &untouched) == D2O_INVALID_ARGUMENT && untouched == -1,
      "viscosity of form 7: invalid_argument");
}

/* Every function of one or two numbers refuses a NaN in each argument and a NULL result pointer
 * as D2O_INVALID_ARGUMENT. */
typedef int (*float_of_1)(float, float*);
typedef int (*float_of_2)(float, float, float*);
typedef int (*double_of_1)(double, double*);
typedef int (*double_of_2)(double, double, double*);
typedef int (*state_of_2)(double, double, d2o_iapws2017_state*);

static void invalid_arguments_refused(void) {
  static const float_of_1 legacy_1[] = {
      d2o_saturation_pressure,     d2o_saturation_temperature,    d2o_saturated_liquid_volume,
      d2o_saturated_vapour_volume, d2o_saturated_liquid_enthalpy, d2o_saturated_vapour_enthalpy};
  static const float_of_2 legacy_2[] = {d2o_density, d2o_internal_energy, d2o_enthalpy,
                                        d2o_entropy};
  static const double_of_1 modern_1[] = {d2o_iapws2017_saturation_pressure,
                                         d2o_iapws2017_saturation_temperature,
                                         d2o_iapws2017_saturated_liquid_volume,
                                         d2o_iapws2017_saturated_vapour_volume,
                                         d2o_iapws2017_saturated_liquid_enthalpy,
                                         d2o_iapws2017_saturated_vapour_enthalpy,
                                         d2o_iapws2017_surface_tension};
  static const double_of_2 modern_2[] = {d2o_iapws2017_density, d2o_iapws2017_internal_energy,
                                         d2o_iapws2017_enthalpy, d2o_iapws2017_entropy,
                                         d2o_iapws2017_thermal_conductivity};
  static const state_of_2 states[] = {
      d2o_iapws2017_state_pt, d2o_iapws2017_state_trho, d2o_iapws2017_state_ph,
      d2o_iapws2017_state_ps, d2o_iapws2017_state_px,   d2o_iapws2017_state_tx,
      d2o_iapws2017_state_pu, d2o_iapws2017_state_rhou, d2o_iapws2017_state_hs};
  float f;
  double d;
  d2o_iapws2017_state state;
  int refused = 1;
  for (size_t i = 0; i < sizeof legacy_1 / sizeof legacy_1[0]; ++i)
    refused &= legacy_1[i](NAN, &f) == D2O_INVALID_ARGUMENT &&
               legacy_1[i](500.0f, NULL) == D2O_INVALID_ARGUMENT;
  for (size_t i = 0; i < sizeof legacy_2 / sizeof legacy_2[0]; ++i)
    refused &= legacy_2[i](NAN, 500.0f, &f) == D2O_INVALID_ARGUMENT &&
               legacy_2[i](1000.0f, NAN, &f) == D2O_INVALID_ARGUMENT &&
               legacy_2[i](1000.0f, 500.0f, NULL) == D2O_INVALID_ARGUMENT;
  for (size_t i = 0; i < sizeof modern_1 / sizeof modern_1[0]; ++i)
    refused &= modern_1[i](NAN, &d) == D2O_INVALID_ARGUMENT &&
               modern_1[i](500.0, NULL) == D2O_INVALID_ARGUMENT;
  for (size_t i = 0; i < sizeof modern_2 / sizeof modern_2[0]; ++i)
    refused &= modern_2[i](NAN, 500.0, &d) == D2O_INVALID_ARGUMENT &&
               modern_2[i](500.0, NAN, &d) == D2O_INVALID_ARGUMENT &&
               modern_2[i](500.0, 500.0, NULL) == D2O_INVALID_ARGUMENT;
  for (size_t i = 0; i < sizeof states / sizeof states[0]; ++i)
    refused &= states[i](NAN, 0.5, &state) == D2O_INVALID_ARGUMENT &&
               states[i](500.0, -INFINITY, &state) == D2O_INVALID_ARGUMENT &&
               states[i](500.0, 0.5, NULL) == D2O_INVALID_ARGUMENT;
  check(refused, "every function refuses NaN, an infinity and NULL as invalid_argument");

  d2o_saturation_row row;
  d2o_single_phase_values values;
  d2o_iapws2017_saturation_row modern_row;
  d2o_iapws2017_single_phase_values modern_values;
  d2o_iapws2017_saturation saturation;
  d2o_iapws2017_helmholtz_energy helmholtz;
  check(
      d2o_saturation_row_by_temperature(NAN, &row) == D2O_INVALID_ARGUMENT &&
          d2o_saturation_row_by_pressure(1000.0f, NULL) == D2O_INVALID_ARGUMENT &&
          d2o_single_phase_row(1000.0f, NAN, &values) == D2O_INVALID_ARGUMENT &&
          d2o_iapws2017_saturation_row_by_temperature(NAN, &modern_row) == D2O_INVALID_ARGUMENT &&
          d2o_iapws2017_saturation_row_by_pressure(1000.0, NULL) == D2O_INVALID_ARGUMENT &&
          d2o_iapws2017_single_phase_row(NAN, 500.0, &modern_values) == D2O_INVALID_ARGUMENT &&
          d2o_iapws2017_saturation_by_temperature(INFINITY, &saturation) == D2O_INVALID_ARGUMENT &&
          d2o_iapws2017_saturation_by_pressure(1000.0, NULL) == D2O_INVALID_ARGUMENT &&
          d2o_iapws2017_reduced_helmholtz(500.0, NAN, &helmholtz) == D2O_INVALID_ARGUMENT &&
          d2o_iapws2017_viscosity(NAN, 1000.0, D2O_VISCOSITY_FULL, &d) == D2O_INVALID_ARGUMENT,
      "the rows, saturation states and Helmholtz energy refuse NaN, an infinity and NULL");
}

/* Each thread sees its own last failure: two threads fail differently, each reads its own, and
 * the main thread's stays as it was. */
static int fail_and_read(void* temperature) {
  double p;
  d2o_iapws2017_saturation_pressure(*(const double*)temperature, &p);
  d2o_refusal refusal;
  d2o_error_refusal(&refusal);
  return refusal.value == *(const double*)temperature;
}

static void per_thread_failures(void) {
  double temperatures[2] = {100, 900};
  thrd_t threads[2];
  for (int i = 0; i < 2; ++i) thrd_create(&threads[i], fail_and_read, &temperatures[i]);
  for (int i = 0; i < 2; ++i) {
    int own = 0;
    thrd_join(threads[i], &own);
    check(own, "a thread reads its own last failure");
  }
  check(strstr(d2o_error_message(), "form 7") != NULL,
        "the main thread's last failure is still its own");
}

int main(void) {
  check(strcmp(d2o_version(), D2O_EXPECTED_VERSION) == 0, "d2o_version");
  check(c_api_header_compiles_as_cxx(), "the header in C++: the C states hold the C++ fields");
  verification_values();
  states_by_energies();
  derivatives_of_states();
  saturation_slopes();
  derivatives_refused();
  legacy_values();
  invalid_arguments_refused();
  failures_reported();
  per_thread_failures();
  if (failures == 0) printf("c_api_test: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
