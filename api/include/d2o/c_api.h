/* Heavy-water (D2O) properties for C and for every language that calls C: the functions of
 * <d2o/d2o.h> (the legacy tables' values, 32-bit floats) as d2o_<name>, and those of
 * <d2o/iapws2017.h> (the IAPWS-2017 formulation, doubles) as d2o_iapws2017_<name>, with the same
 * names, arguments, units, ranges and refusals as the C++ functions they call.
 *
 * Units: T in K, p in kPa, density rho in kg/m3, specific volume v in m3/kg, u and h in kJ/kg,
 * s, cv and cp in kJ/(kg K), w in m/s; viscosity mu in uPa s, thermal conductivity k in
 * mW/(m K), nu and a in mm2/s, surface tension sigma in mN/m.
 *
 * Every function computing a property returns an int: D2O_OK (0) when it succeeded, with its
 * results stored through the pointer arguments; otherwise the kind of the failure (enum
 * d2o_error_kind, the kinds of d2o::ErrorKind), with the results untouched. A NULL result
 * pointer and an argument that is not a finite number are failures (D2O_INVALID_ARGUMENT), as
 * is a state out of range; no function ends the process, throws or allocates anything for the
 * caller to free.
 *
 * After a failure, d2o_error_message() says it in words, for example "iapws2017: saturation
 * temperature 700 K outside 276.969 to 643.8469 K", and d2o_error_refusal() gives what was
 * refused as numbers. Both are kept per calling thread until that thread's next failure.
 *
 * Threads: as the C++ functions, which may be called from any number of threads at once; each
 * thread sees only its own last failure.
 *
 * Compiles as C (C11) and as C++. Link with -ld2o (pkg-config --cflags --libs d2o). */
#ifndef D2O_C_API_H
#define D2O_C_API_H

#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Why a call failed: D2O_OK, or the kind of d2o::ErrorKind of the same name, plus one. */
enum d2o_error_kind {
  D2O_OK = 0,
  D2O_TEMPERATURE_OUT_OF_RANGE = 1, /* outside the saturation curve or the formulation's range */
  D2O_PRESSURE_OUT_OF_RANGE = 2,    /* outside the tables' or the formulation's range */
  D2O_NO_STARTING_DENSITY = 3,      /* the legacy density solver has no start for the state */
  D2O_NO_CONVERGENCE = 4,           /* an iteration did not converge */
  D2O_NO_PHASE = 5,                 /* the phase asked for does not exist at the state */
  D2O_SOLID_PHASE = 6,              /* the state is solid (beyond a melting or sublimation curve) */
  D2O_FLOATING_POINT = 7,           /* a floating-point condition no refusal explains */
  D2O_INVALID_ARGUMENT = 8,         /* an argument that is not finite, a NULL result pointer, or
                                       an option out of its enumeration */
  D2O_RUNTIME_FAILURE = 9           /* not a kind of d2o::ErrorKind: the C++ run-time failed the
                                       call (it could not allocate what the call needed) */
};

/* The quantity a refusal refused (d2o::Quantity). */
enum d2o_quantity {
  D2O_QUANTITY_NONE = 0, /* no single quantity: no convergence, a floating-point condition */
  D2O_QUANTITY_TEMPERATURE = 1,
  D2O_QUANTITY_PRESSURE = 2,
  D2O_QUANTITY_DENSITY = 3,
  D2O_QUANTITY_ENTHALPY = 4,
  D2O_QUANTITY_ENTROPY = 5,
  D2O_QUANTITY_VAPOUR_FRACTION = 6,
  D2O_QUANTITY_INTERNAL_ENERGY = 7
};

/* What the calling thread's last failure refused: the quantity (enum d2o_quantity), the value
 * refused and the limit it passed, in the units above; value and limit NaN where there is none. */
typedef struct d2o_refusal {
  int quantity;
  double value;
  double limit;
} d2o_refusal;

/* The calling thread's last failure in words ("" before any): a string of this library, valid
 * until the thread's next failure. */
const char* d2o_error_message(void);

/* Stores the calling thread's last failure's refusal in *refusal (quantity none, NaNs before
 * any failure). */
int d2o_error_refusal(d2o_refusal* refusal);

/* The name of a kind as in d2o::ErrorKind, for example "temperature_out_of_range" ("ok" for
 * D2O_OK, "runtime_failure", "unknown" for a value of no kind); of a quantity as in d2o::Quantity,
 * for example "vapour_fraction". Strings of this library. */
const char* d2o_error_kind_name(int kind);
const char* d2o_quantity_name(int quantity);

/* The library's version, for example "0.1.0". */
const char* d2o_version(void);

/* ---- The legacy tables' functions (<d2o/d2o.h>): floats, bit for bit the program's values ---- */

int d2o_saturation_pressure(float T, float* P);
int d2o_saturation_temperature(float P, float* T);
int d2o_density(float P, float T, float* rho);
int d2o_internal_energy(float P, float T, float* u);
int d2o_enthalpy(float P, float T, float* h);
int d2o_entropy(float P, float T, float* s);
int d2o_saturated_liquid_volume(float T, float* v);
int d2o_saturated_vapour_volume(float T, float* v);
int d2o_saturated_liquid_enthalpy(float T, float* h);
int d2o_saturated_vapour_enthalpy(float T, float* h);

/* One row of a saturation table (d2o::SaturationRow). */
typedef struct d2o_saturation_row {
  float temperature;            /* K */
  float pressure;               /* kPa */
  float liquid_volume;          /* m3/kg */
  float vapour_volume;          /* m3/kg */
  float liquid_enthalpy;        /* kJ/kg */
  float vapour_enthalpy;        /* kJ/kg */
  float liquid_internal_energy; /* kJ/kg */
  float vapour_internal_energy; /* kJ/kg */
} d2o_saturation_row;

/* One row of the single-phase table (d2o::SinglePhaseRow). */
typedef struct d2o_single_phase_values {
  float temperature;     /* K */
  float volume;          /* m3/kg */
  float enthalpy;        /* kJ/kg */
  float internal_energy; /* kJ/kg */
  float entropy;         /* kJ/(kg K) */
} d2o_single_phase_values;

int d2o_saturation_row_by_temperature(float T, d2o_saturation_row* row);
int d2o_saturation_row_by_pressure(float P, d2o_saturation_row* row);
int d2o_single_phase_row(float P, float T, d2o_single_phase_values* row);

/* ---- IAPWS-2017 (<d2o/iapws2017.h>): doubles ---- */

int d2o_iapws2017_saturation_pressure(double T, double* p);
int d2o_iapws2017_saturation_temperature(double p, double* T);
int d2o_iapws2017_density(double p, double T, double* rho);
int d2o_iapws2017_internal_energy(double p, double T, double* u);
int d2o_iapws2017_enthalpy(double p, double T, double* h);
int d2o_iapws2017_entropy(double p, double T, double* s);
int d2o_iapws2017_saturated_liquid_volume(double T, double* v);
int d2o_iapws2017_saturated_vapour_volume(double T, double* v);
int d2o_iapws2017_saturated_liquid_enthalpy(double T, double* h);
int d2o_iapws2017_saturated_vapour_enthalpy(double T, double* h);

/* The rows of the legacy tables in double precision (d2o::iapws2017::SaturationRow, ...). */
typedef struct d2o_iapws2017_saturation_row {
  double temperature, pressure, liquid_volume, vapour_volume, liquid_enthalpy, vapour_enthalpy,
      liquid_internal_energy, vapour_internal_energy;
} d2o_iapws2017_saturation_row;
typedef struct d2o_iapws2017_single_phase_values {
  double temperature, volume, enthalpy, internal_energy, entropy;
} d2o_iapws2017_single_phase_values;

int d2o_iapws2017_saturation_row_by_temperature(double T, d2o_iapws2017_saturation_row* row);
int d2o_iapws2017_saturation_row_by_pressure(double p, d2o_iapws2017_saturation_row* row);
int d2o_iapws2017_single_phase_row(double p, double T, d2o_iapws2017_single_phase_values* row);

/* The viscosity's form (d2o::iapws2017::ViscosityForm): the full formulation, or the industrial
 * form without the critical term. */
enum d2o_viscosity_form { D2O_VISCOSITY_FULL = 0, D2O_VISCOSITY_INDUSTRIAL = 1 };

/* Transport properties at T and rho (rho = 0: the dilute gas); form is a d2o_viscosity_form. */
int d2o_iapws2017_viscosity(double T, double rho, int form, double* mu);
int d2o_iapws2017_thermal_conductivity(double T, double rho, double* k);
int d2o_iapws2017_surface_tension(double T, double* sigma);

/* Where a state lies (d2o::iapws2017::Phase). */
enum d2o_phase {
  D2O_PHASE_LIQUID = 0,
  D2O_PHASE_VAPOUR = 1,
  D2O_PHASE_SUPERCRITICAL = 2,
  D2O_PHASE_TWO_PHASE = 3
};

/* "liquid", "vapour", "supercritical", "two-phase" ("" for a value of no phase). */
const char* d2o_iapws2017_phase_name(int phase);

/* Every property of a state (d2o::iapws2017::State, the same fields in the same order): phase a
 * d2o_phase, x the vapour mass fraction (NaN outside the two-phase region and its saturated
 * states), the transport properties and the named coefficients NaN where cp is NaN (a two-phase
 * state with 0 < x < 1), sigma NaN for a single-phase state, mu_extrapolated and k_extrapolated
 * 1 where the value is an extrapolation, else 0. */
typedef struct d2o_iapws2017_state {
  double p;   /* kPa */
  double T;   /* K */
  double rho; /* kg/m3 */
  double v;   /* m3/kg */
  double u;   /* kJ/kg */
  double h;   /* kJ/kg */
  double s;   /* kJ/(kg K) */
  double cv;  /* kJ/(kg K) */
  double cp;  /* kJ/(kg K) */
  double w;   /* m/s */
  int phase;
  double x;
  double mu;    /* uPa s */
  double k;     /* mW/(m K) */
  double nu;    /* mm2/s */
  double a;     /* mm2/s */
  double Pr;    /* 1 */
  double sigma; /* mN/m */
  int mu_extrapolated;
  int k_extrapolated;
  double kappa_T;             /* isothermal compressibility -(1/v)(dv/dp)_T, 1/MPa */
  double alpha_p;             /* isobaric expansivity (1/v)(dv/dT)_p, 1/K */
  double mu_JT;               /* Joule-Thomson coefficient (dT/dp)_h, K/MPa */
  double isentropic_exponent; /* -(v/p)(dp/dv)_s = rho w^2 / p, 1 */
  double internal_pressure;   /* (du/dv)_T = T (dp/dT)_v - p, MPa */
} d2o_iapws2017_state;

/* The state given by a pair of its properties, as d2o::iapws2017::state_<pair>, the viscosity in
 * its full form (d2o_iapws2017_viscosity gives the industrial one). */
int d2o_iapws2017_state_pt(double p, double T, d2o_iapws2017_state* state);
int d2o_iapws2017_state_trho(double T, double rho, d2o_iapws2017_state* state);
int d2o_iapws2017_state_ph(double p, double h, d2o_iapws2017_state* state);
int d2o_iapws2017_state_ps(double p, double s, d2o_iapws2017_state* state);
int d2o_iapws2017_state_px(double p, double x, d2o_iapws2017_state* state);
int d2o_iapws2017_state_tx(double T, double x, d2o_iapws2017_state* state);
int d2o_iapws2017_state_pu(double p, double u, d2o_iapws2017_state* state);
int d2o_iapws2017_state_rhou(double rho, double u, d2o_iapws2017_state* state);
int d2o_iapws2017_state_hs(double h, double s, d2o_iapws2017_state* state);

/* Every pair of the functions above (d2o::iapws2017::Pair), in the order of their arguments a
 * and b: (p, T), (T, rho), (p, h), (p, s), (p, u), (rho, u), (h, s), (p, x), (T, x). */
enum d2o_pair {
  D2O_PAIR_PT = 0,
  D2O_PAIR_TRHO = 1,
  D2O_PAIR_PH = 2,
  D2O_PAIR_PS = 3,
  D2O_PAIR_PU = 4,
  D2O_PAIR_RHOU = 5,
  D2O_PAIR_HS = 6,
  D2O_PAIR_PX = 7,
  D2O_PAIR_TX = 8
};

/* Which properties a state computes (d2o::iapws2017::Properties): all, or the thermodynamic ones
 * alone, the transport properties mu, k, nu, a and Pr NaN and their flags 0 (sigma stays). */
enum d2o_properties { D2O_PROPERTIES_ALL = 0, D2O_PROPERTIES_THERMODYNAMIC = 1 };

/* The state of pair (a d2o_pair) at (a, b), with the properties (a d2o_properties) and the
 * viscosity's form (a d2o_viscosity_form) asked for: d2o_iapws2017_state_pt(p, T, state) is
 * d2o_iapws2017_state_by_pair(D2O_PAIR_PT, p, T, D2O_PROPERTIES_ALL, D2O_VISCOSITY_FULL, state).
 * A pair, properties or form out of its enumeration is refused (D2O_INVALID_ARGUMENT). */
int d2o_iapws2017_state_by_pair(int pair, double a, double b, int properties, int form,
                                d2o_iapws2017_state* state);

/* The saturation state at T or at p: both saturated phases and the surface tension. */
typedef struct d2o_iapws2017_saturation {
  double T; /* K */
  double p; /* kPa */
  d2o_iapws2017_state liquid;
  d2o_iapws2017_state vapour;
  double sigma; /* mN/m */
} d2o_iapws2017_saturation;

int d2o_iapws2017_saturation_by_temperature(double T, d2o_iapws2017_saturation* saturation);
int d2o_iapws2017_saturation_by_pressure(double p, d2o_iapws2017_saturation* saturation);

/* A quantity of a state (d2o::iapws2017::Variable): what a derivative is of, the one varied and
 * the one held. */
enum d2o_variable {
  D2O_VARIABLE_P = 0,
  D2O_VARIABLE_T = 1,
  D2O_VARIABLE_RHO = 2,
  D2O_VARIABLE_V = 3,
  D2O_VARIABLE_U = 4,
  D2O_VARIABLE_H = 5,
  D2O_VARIABLE_S = 6
};

/* "p", "T", "rho", "v", "u", "h", "s" ("" for a value of no variable). */
const char* d2o_iapws2017_variable_name(int variable);

/* The first partial derivative (d of / d with_respect_to) at constant holding of a state that a
 * state or saturation function stored, each a d2o_variable, as d2o::iapws2017::derivative: in
 * closed form from the state's fields, in the units of the two quantities (for example
 * (dh/dp)_T in (kJ/kg)/kPa = m3/kg, (dp/dT)_rho in kPa/K). D2O_INVALID_ARGUMENT for a variable
 * out of the enumeration, or a pair varied and held that are not independent (the same, or rho
 * and v); D2O_NO_PHASE, refusing the vapour fraction, for a two-phase state (0 < x < 1), whose
 * slopes along the saturation curve d2o_iapws2017_saturation_derivatives gives. */
int d2o_iapws2017_derivative(const d2o_iapws2017_state* state, int of, int with_respect_to,
                             int holding, double* value);

/* The slopes along the saturation curve (d2o::iapws2017::SaturationDerivatives), by
 * Clausius-Clapeyron from the two phases of a saturation state that a saturation function
 * stored. */
typedef struct d2o_iapws2017_saturation_slopes {
  double dp_dT;          /* kPa/K */
  double drho_liquid_dT; /* kg/(m3 K) */
  double drho_vapour_dT; /* kg/(m3 K) */
  double dh_liquid_dp;   /* (kJ/kg)/kPa */
  double dh_vapour_dp;   /* (kJ/kg)/kPa */
} d2o_iapws2017_saturation_slopes;

int d2o_iapws2017_saturation_derivatives(const d2o_iapws2017_saturation* saturation,
                                         d2o_iapws2017_saturation_slopes* slopes);

/* The reduced Helmholtz energy and its derivatives at T and rho
 * (d2o::iapws2017::ReducedHelmholtz). */
typedef struct d2o_iapws2017_helmholtz_part {
  double phi, d, dd, t, tt, dt;
} d2o_iapws2017_helmholtz_part;
typedef struct d2o_iapws2017_helmholtz_energy {
  double delta, tau;
  d2o_iapws2017_helmholtz_part ideal, residual;
} d2o_iapws2017_helmholtz_energy;

int d2o_iapws2017_reduced_helmholtz(double T, double rho,
                                    d2o_iapws2017_helmholtz_energy* helmholtz);

#ifdef __cplusplus
}
#endif

#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

#endif
