/* The gateway of the MATLAB and Octave functions d2o_*.m: one MEX function over <d2o/c_api.h>
 * that applies a function of the C interface to every element of its arguments.
 *
 *   [result, identifier, message] = d2o_mex(model, name, a [, b])
 *   [result, identifier, message] = d2o_mex('iapws2017', 'derivative', state, variables, a, b)
 *
 * model is 'legacy' (the functions d2o_<name>, on floats) or 'iapws2017' (d2o_iapws2017_<name>);
 * a and b are real double arrays, broadcast together as MATLAB's arithmetic does (a dimension of
 * 1 stretches to the other's). A derivative is that of the states of the function named state
 * ('state_pt', ...) at a and b, its variables the three d2o_variable values of, with_respect_to
 * and holding. result is a double array of the broadcast size, or for a function
 * giving a struct (a state, a saturation state, a table row) a scalar struct of such arrays, one
 * per field. On success identifier and message are ''; when an element cannot be computed,
 * identifier is 'd2o:<kind>' (the error kind's name, d2o:temperature_out_of_range) and message
 * the library's words, preceded by "at element <k>: " (k the linear index) where there is more
 * than one element, and result is []; the calling function raises the error. Built with
 * `mkoctfile --mex` or MATLAB's `mex`; it remembers nothing between calls. */
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "d2o/c_api.h"
#include "mex.h"

/* How an entry calls its C function: its arguments and what it stores. */
enum shape {
  LEGACY_1,               /* int (float, float*) */
  LEGACY_2,               /* int (float, float, float*) */
  LEGACY_ROW_1,           /* int (float, d2o_saturation_row*) */
  LEGACY_ROW_2,           /* int (float, float, d2o_single_phase_values*) */
  IAPWS_1,                /* int (double, double*) */
  IAPWS_2,                /* int (double, double, double*) */
  IAPWS_VISCOSITY,        /* int (double, double, int form, double*) */
  IAPWS_STATE,            /* int (double, double, d2o_iapws2017_state*) */
  IAPWS_SATURATION,       /* int (double, d2o_iapws2017_saturation*) */
  IAPWS_SATURATION_ROW_1, /* int (double, d2o_iapws2017_saturation_row*) */
  IAPWS_SINGLE_PHASE_2,   /* int (double, double, d2o_iapws2017_single_phase_values*) */
  IAPWS_SLOPES,           /* a saturation function, then the slopes of its saturation state */
  IAPWS_DERIVATIVE        /* a state function, then the derivative of its state (options) */
};

/* How a field of a C result struct becomes a MATLAB array. */
enum field_type { F64, F32, PHASE, FLAG, STATE };

typedef struct field {
  const char* name;
  size_t offset;
  enum field_type type;
} field;

#define FIELD(type, member, kind) \
  { #member, offsetof(type, member), kind }

static const field state_fields[] = {FIELD(d2o_iapws2017_state, p, F64),
                                     FIELD(d2o_iapws2017_state, T, F64),
                                     FIELD(d2o_iapws2017_state, rho, F64),
                                     FIELD(d2o_iapws2017_state, v, F64),
                                     FIELD(d2o_iapws2017_state, u, F64),
                                     FIELD(d2o_iapws2017_state, h, F64),
                                     FIELD(d2o_iapws2017_state, s, F64),
                                     FIELD(d2o_iapws2017_state, cv, F64),
                                     FIELD(d2o_iapws2017_state, cp, F64),
                                     FIELD(d2o_iapws2017_state, w, F64),
                                     FIELD(d2o_iapws2017_state, phase, PHASE),
                                     FIELD(d2o_iapws2017_state, x, F64),
                                     FIELD(d2o_iapws2017_state, mu, F64),
                                     FIELD(d2o_iapws2017_state, k, F64),
                                     FIELD(d2o_iapws2017_state, nu, F64),
                                     FIELD(d2o_iapws2017_state, a, F64),
                                     FIELD(d2o_iapws2017_state, Pr, F64),
                                     FIELD(d2o_iapws2017_state, sigma, F64),
                                     FIELD(d2o_iapws2017_state, mu_extrapolated, FLAG),
                                     FIELD(d2o_iapws2017_state, k_extrapolated, FLAG),
                                     FIELD(d2o_iapws2017_state, kappa_T, F64),
                                     FIELD(d2o_iapws2017_state, alpha_p, F64),
                                     FIELD(d2o_iapws2017_state, mu_JT, F64),
                                     FIELD(d2o_iapws2017_state, isentropic_exponent, F64),
                                     FIELD(d2o_iapws2017_state, internal_pressure, F64),
                                     {NULL, 0, F64}};

static const field saturation_fields[] = {
    FIELD(d2o_iapws2017_saturation, T, F64),        FIELD(d2o_iapws2017_saturation, p, F64),
    FIELD(d2o_iapws2017_saturation, sigma, F64),    FIELD(d2o_iapws2017_saturation, liquid, STATE),
    FIELD(d2o_iapws2017_saturation, vapour, STATE), {NULL, 0, F64}};

static const field slopes_fields[] = {FIELD(d2o_iapws2017_saturation_slopes, dp_dT, F64),
                                      FIELD(d2o_iapws2017_saturation_slopes, drho_liquid_dT, F64),
                                      FIELD(d2o_iapws2017_saturation_slopes, drho_vapour_dT, F64),
                                      FIELD(d2o_iapws2017_saturation_slopes, dh_liquid_dp, F64),
                                      FIELD(d2o_iapws2017_saturation_slopes, dh_vapour_dp, F64),
                                      {NULL, 0, F64}};

static const field legacy_saturation_row_fields[] = {
    FIELD(d2o_saturation_row, temperature, F32),
    FIELD(d2o_saturation_row, pressure, F32),
    FIELD(d2o_saturation_row, liquid_volume, F32),
    FIELD(d2o_saturation_row, vapour_volume, F32),
    FIELD(d2o_saturation_row, liquid_enthalpy, F32),
    FIELD(d2o_saturation_row, vapour_enthalpy, F32),
    FIELD(d2o_saturation_row, liquid_internal_energy, F32),
    FIELD(d2o_saturation_row, vapour_internal_energy, F32),
    {NULL, 0, F64}};

static const field legacy_single_phase_fields[] = {
    FIELD(d2o_single_phase_values, temperature, F32),
    FIELD(d2o_single_phase_values, volume, F32),
    FIELD(d2o_single_phase_values, enthalpy, F32),
    FIELD(d2o_single_phase_values, internal_energy, F32),
    FIELD(d2o_single_phase_values, entropy, F32),
    {NULL, 0, F64}};

static const field iapws_saturation_row_fields[] = {
    FIELD(d2o_iapws2017_saturation_row, temperature, F64),
    FIELD(d2o_iapws2017_saturation_row, pressure, F64),
    FIELD(d2o_iapws2017_saturation_row, liquid_volume, F64),
    FIELD(d2o_iapws2017_saturation_row, vapour_volume, F64),
    FIELD(d2o_iapws2017_saturation_row, liquid_enthalpy, F64),
    FIELD(d2o_iapws2017_saturation_row, vapour_enthalpy, F64),
    FIELD(d2o_iapws2017_saturation_row, liquid_internal_energy, F64),
    FIELD(d2o_iapws2017_saturation_row, vapour_internal_energy, F64),
    {NULL, 0, F64}};

static const field iapws_single_phase_fields[] = {
    FIELD(d2o_iapws2017_single_phase_values, temperature, F64),
    FIELD(d2o_iapws2017_single_phase_values, volume, F64),
    FIELD(d2o_iapws2017_single_phase_values, enthalpy, F64),
    FIELD(d2o_iapws2017_single_phase_values, internal_energy, F64),
    FIELD(d2o_iapws2017_single_phase_values, entropy, F64),
    {NULL, 0, F64}};

/* The one result of a function giving a number (the field of a struct of one double or float). */
static const field double_result[] = {{"", 0, F64}, {NULL, 0, F64}};
static const field float_result[] = {{"", 0, F32}, {NULL, 0, F64}};

/* A function of the C interface: its model and name, how it is called and what it gives. */
typedef struct entry {
  const char* model;
  const char* name;
  enum shape shape;
  void (*function)(void);
  /* IAPWS_VISCOSITY: the d2o_viscosity_form; IAPWS_DERIVATIVE: of, with_respect_to, holding */
  int options[3];
  const field* fields;
  size_t size; /* of the C result */
} entry;

#define ENTRY(model, name, shape, function, fields, result) \
  { model, name, shape, (void (*)(void))function, {0, 0, 0}, fields, sizeof(result) }

static const entry entries[] = {
    ENTRY("legacy", "saturation_pressure", LEGACY_1, d2o_saturation_pressure, float_result, float),
    ENTRY("legacy", "saturation_temperature", LEGACY_1, d2o_saturation_temperature, float_result,
          float),
    ENTRY("legacy", "density", LEGACY_2, d2o_density, float_result, float),
    ENTRY("legacy", "internal_energy", LEGACY_2, d2o_internal_energy, float_result, float),
    ENTRY("legacy", "enthalpy", LEGACY_2, d2o_enthalpy, float_result, float),
    ENTRY("legacy", "entropy", LEGACY_2, d2o_entropy, float_result, float),
    ENTRY("legacy", "saturated_liquid_volume", LEGACY_1, d2o_saturated_liquid_volume, float_result,
          float),
    ENTRY("legacy", "saturated_vapour_volume", LEGACY_1, d2o_saturated_vapour_volume, float_result,
          float),
    ENTRY("legacy", "saturated_liquid_enthalpy", LEGACY_1, d2o_saturated_liquid_enthalpy,
          float_result, float),
    ENTRY("legacy", "saturated_vapour_enthalpy", LEGACY_1, d2o_saturated_vapour_enthalpy,
          float_result, float),
    ENTRY("legacy", "saturation_row_by_temperature", LEGACY_ROW_1,
          d2o_saturation_row_by_temperature, legacy_saturation_row_fields, d2o_saturation_row),
    ENTRY("legacy", "saturation_row_by_pressure", LEGACY_ROW_1, d2o_saturation_row_by_pressure,
          legacy_saturation_row_fields, d2o_saturation_row),
    ENTRY("legacy", "single_phase_row", LEGACY_ROW_2, d2o_single_phase_row,
          legacy_single_phase_fields, d2o_single_phase_values),
    ENTRY("iapws2017", "saturation_pressure", IAPWS_1, d2o_iapws2017_saturation_pressure,
          double_result, double),
    ENTRY("iapws2017", "saturation_temperature", IAPWS_1, d2o_iapws2017_saturation_temperature,
          double_result, double),
    ENTRY("iapws2017", "density", IAPWS_2, d2o_iapws2017_density, double_result, double),
    ENTRY("iapws2017", "internal_energy", IAPWS_2, d2o_iapws2017_internal_energy, double_result,
          double),
    ENTRY("iapws2017", "enthalpy", IAPWS_2, d2o_iapws2017_enthalpy, double_result, double),
    ENTRY("iapws2017", "entropy", IAPWS_2, d2o_iapws2017_entropy, double_result, double),
    ENTRY("iapws2017", "saturated_liquid_volume", IAPWS_1, d2o_iapws2017_saturated_liquid_volume,
          double_result, double),
    ENTRY("iapws2017", "saturated_vapour_volume", IAPWS_1, d2o_iapws2017_saturated_vapour_volume,
          double_result, double),
    ENTRY("iapws2017", "saturated_liquid_enthalpy", IAPWS_1,
          d2o_iapws2017_saturated_liquid_enthalpy, double_result, double),
    ENTRY("iapws2017", "saturated_vapour_enthalpy", IAPWS_1,
          d2o_iapws2017_saturated_vapour_enthalpy, double_result, double),
    ENTRY("iapws2017", "saturation_row_by_temperature", IAPWS_SATURATION_ROW_1,
          d2o_iapws2017_saturation_row_by_temperature, iapws_saturation_row_fields,
          d2o_iapws2017_saturation_row),
    ENTRY("iapws2017", "saturation_row_by_pressure", IAPWS_SATURATION_ROW_1,
          d2o_iapws2017_saturation_row_by_pressure, iapws_saturation_row_fields,
          d2o_iapws2017_saturation_row),
    ENTRY("iapws2017", "single_phase_row", IAPWS_SINGLE_PHASE_2, d2o_iapws2017_single_phase_row,
          iapws_single_phase_fields, d2o_iapws2017_single_phase_values),
    ENTRY("iapws2017", "state_pt", IAPWS_STATE, d2o_iapws2017_state_pt, state_fields,
          d2o_iapws2017_state),
    ENTRY("iapws2017", "state_trho", IAPWS_STATE, d2o_iapws2017_state_trho, state_fields,
          d2o_iapws2017_state),
    ENTRY("iapws2017", "state_ph", IAPWS_STATE, d2o_iapws2017_state_ph, state_fields,
          d2o_iapws2017_state),
    ENTRY("iapws2017", "state_ps", IAPWS_STATE, d2o_iapws2017_state_ps, state_fields,
          d2o_iapws2017_state),
    ENTRY("iapws2017", "state_px", IAPWS_STATE, d2o_iapws2017_state_px, state_fields,
          d2o_iapws2017_state),
    ENTRY("iapws2017", "state_tx", IAPWS_STATE, d2o_iapws2017_state_tx, state_fields,
          d2o_iapws2017_state),
    ENTRY("iapws2017", "state_pu", IAPWS_STATE, d2o_iapws2017_state_pu, state_fields,
          d2o_iapws2017_state),
    ENTRY("iapws2017", "state_rhou", IAPWS_STATE, d2o_iapws2017_state_rhou, state_fields,
          d2o_iapws2017_state),
    ENTRY("iapws2017", "state_hs", IAPWS_STATE, d2o_iapws2017_state_hs, state_fields,
          d2o_iapws2017_state),
    ENTRY("iapws2017", "saturation_by_temperature", IAPWS_SATURATION,
          d2o_iapws2017_saturation_by_temperature, saturation_fields, d2o_iapws2017_saturation),
    ENTRY("iapws2017", "saturation_by_pressure", IAPWS_SATURATION,
          d2o_iapws2017_saturation_by_pressure, saturation_fields, d2o_iapws2017_saturation),
    ENTRY("iapws2017", "saturation_derivatives_by_temperature", IAPWS_SLOPES,
          d2o_iapws2017_saturation_by_temperature, slopes_fields, d2o_iapws2017_saturation_slopes),
    ENTRY("iapws2017", "saturation_derivatives_by_pressure", IAPWS_SLOPES,
          d2o_iapws2017_saturation_by_pressure, slopes_fields, d2o_iapws2017_saturation_slopes),
    {"iapws2017",
     "viscosity",
     IAPWS_VISCOSITY,
     (void (*)(void))d2o_iapws2017_viscosity,
     {D2O_VISCOSITY_FULL, 0, 0},
     double_result,
     sizeof(double)},
    {"iapws2017",
     "viscosity_industrial",
     IAPWS_VISCOSITY,
     (void (*)(void))d2o_iapws2017_viscosity,
     {D2O_VISCOSITY_INDUSTRIAL, 0, 0},
     double_result,
     sizeof(double)},
    ENTRY("iapws2017", "thermal_conductivity", IAPWS_2, d2o_iapws2017_thermal_conductivity,
          double_result, double),
    ENTRY("iapws2017", "surface_tension", IAPWS_1, d2o_iapws2017_surface_tension, double_result,
          double),
};

/* The largest C result any entry stores. */
typedef union result_storage {
  d2o_iapws2017_saturation saturation;
  d2o_iapws2017_saturation_row row;
  double number;
} result_storage;

/* The number of arguments a shape takes. */
static int arity(enum shape shape) {
  switch (shape) {
    case LEGACY_1:
    case LEGACY_ROW_1:
    case IAPWS_1:
    case IAPWS_SATURATION:
    case IAPWS_SATURATION_ROW_1:
    case IAPWS_SLOPES:
      return 1;
    default:
      return 2;
  }
}

/* Calls the entry's function at the arguments a and b (b unused by a function of one), storing
 * its result in *out; returns its status (D2O_OK or the kind). */
static int call(const entry* e, double a, double b, void* out) {
  float number;
  int status;
  d2o_iapws2017_saturation saturation;
  d2o_iapws2017_state state;
  switch (e->shape) {
    case LEGACY_1:
      status = ((int (*)(float, float*))e->function)((float)a, &number);
      if (status == D2O_OK) *(float*)out = number;
      return status;
    case LEGACY_2:
      status = ((int (*)(float, float, float*))e->function)((float)a, (float)b, &number);
      if (status == D2O_OK) *(float*)out = number;
      return status;
    case LEGACY_ROW_1:
      return ((int (*)(float, d2o_saturation_row*))e->function)((float)a, out);
    case LEGACY_ROW_2:
      return ((int (*)(float, float, d2o_single_phase_values*))e->function)((float)a, (float)b,
                                                                            out);
    case IAPWS_1:
      return ((int (*)(double, double*))e->function)(a, out);
    case IAPWS_2:
      return ((int (*)(double, double, double*))e->function)(a, b, out);
    case IAPWS_VISCOSITY:
      return ((int (*)(double, double, int, double*))e->function)(a, b, e->options[0], out);
    case IAPWS_STATE:
      return ((int (*)(double, double, d2o_iapws2017_state*))e->function)(a, b, out);
    case IAPWS_SATURATION:
      return ((int (*)(double, d2o_iapws2017_saturation*))e->function)(a, out);
    case IAPWS_SATURATION_ROW_1:
      return ((int (*)(double, d2o_iapws2017_saturation_row*))e->function)(a, out);
    case IAPWS_SINGLE_PHASE_2:
      return ((int (*)(double, double, d2o_iapws2017_single_phase_values*))e->function)(a, b, out);
    case IAPWS_SLOPES:
      status = ((int (*)(double, d2o_iapws2017_saturation*))e->function)(a, &saturation);
      return status != D2O_OK ? status : d2o_iapws2017_saturation_derivatives(&saturation, out);
    case IAPWS_DERIVATIVE:
      status = ((int (*)(double, double, d2o_iapws2017_state*))e->function)(a, b, &state);
      return status != D2O_OK ? status
                              : d2o_iapws2017_derivative(&state, e->options[0], e->options[1],
                                                         e->options[2], out);
  }
  return D2O_INVALID_ARGUMENT;
}

/* The entry of model and name, or NULL. */
static const entry* find_entry(const char* model, const char* name) {
  size_t i;
  for (i = 0; i < sizeof entries / sizeof entries[0]; ++i)
    if (strcmp(entries[i].model, model) == 0 && strcmp(entries[i].name, name) == 0)
      return &entries[i];
  return NULL;
}

/* The arguments broadcast together: the result's dimensions, its number of elements, and for
 * each argument its data and the step of its linear index along each dimension (0 where it has
 * size 1 there). */
typedef struct broadcast {
  mwSize ndim;
  mwSize* dims;
  size_t count;
  const double* data[2];
  size_t* steps[2];
} broadcast;

/* Broadcasts the n arguments; 0 when their sizes do not fit together. */
static int broadcast_arguments(int n, const mxArray* arguments[], broadcast* b) {
  mwSize k;
  int i;
  b->ndim = mxGetNumberOfDimensions(arguments[0]);
  if (n == 2 && mxGetNumberOfDimensions(arguments[1]) > b->ndim)
    b->ndim = mxGetNumberOfDimensions(arguments[1]);
  b->dims = mxCalloc(b->ndim, sizeof(mwSize));
  for (k = 0; k < b->ndim; ++k) b->dims[k] = 1;
  for (i = 0; i < n; ++i) {
    const mwSize ndim = mxGetNumberOfDimensions(arguments[i]);
    const mwSize* dims = mxGetDimensions(arguments[i]);
    for (k = 0; k < ndim; ++k) {
      if (dims[k] == b->dims[k] || dims[k] == 1) continue;
      if (b->dims[k] != 1) return 0;
      b->dims[k] = dims[k];
    }
  }
  b->count = 1;
  for (k = 0; k < b->ndim; ++k) b->count *= b->dims[k];
  for (i = 0; i < n; ++i) {
    const mwSize ndim = mxGetNumberOfDimensions(arguments[i]);
    const mwSize* dims = mxGetDimensions(arguments[i]);
    size_t step = 1;
    b->data[i] = mxGetPr(arguments[i]);
    b->steps[i] = mxCalloc(b->ndim, sizeof(size_t));
    for (k = 0; k < b->ndim; ++k) {
      const mwSize size = k < ndim ? dims[k] : 1;
      b->steps[i][k] = size == 1 ? 0 : step;
      step *= size;
    }
  }
  return 1;
}

/* The arrays of one result: for each field (or the one number) an array of the broadcast size,
 * in the order of the field table; a STATE field's arrays follow in their own table's order. */
static size_t count_arrays(const field* fields) {
  size_t n = 0;
  for (; fields->name; ++fields) n += fields->type == STATE ? count_arrays(state_fields) : 1;
  return n;
}

static void create_arrays(const field* fields, const broadcast* b, mxArray** arrays) {
  for (; fields->name; ++fields) {
    switch (fields->type) {
      case F64:
      case F32:
        *arrays++ = mxCreateNumericArray(b->ndim, b->dims, mxDOUBLE_CLASS, mxREAL);
        break;
      case FLAG:
        *arrays++ = mxCreateLogicalArray(b->ndim, b->dims);
        break;
      case PHASE:
        *arrays++ = b->count == 1 ? NULL : mxCreateCellArray(b->ndim, b->dims);
        break;
      case STATE:
        create_arrays(state_fields, b, arrays);
        arrays += count_arrays(state_fields);
        break;
    }
  }
}

/* Stores element i of the C result at base in the arrays. */
static void store(const field* fields, const char* base, size_t i, size_t count, mxArray** arrays) {
  for (; fields->name; ++fields) {
    const char* at = base + fields->offset;
    switch (fields->type) {
      case F64:
        mxGetPr(*arrays++)[i] = *(const double*)at;
        break;
      case F32:
        mxGetPr(*arrays++)[i] = *(const float*)at;
        break;
      case FLAG:
        mxGetLogicals(*arrays++)[i] = *(const int*)at != 0;
        break;
      case PHASE: {
        mxArray* name = mxCreateString(d2o_iapws2017_phase_name(*(const int*)at));
        if (count == 1)
          *arrays = name;
        else
          mxSetCell(*arrays, i, name);
        ++arrays;
        break;
      }
      case STATE:
        store(state_fields, at, i, count, arrays);
        arrays += count_arrays(state_fields);
        break;
    }
  }
}

/* The result of the arrays: the one array of a number, or a scalar struct of them. */
static mxArray* result_of(const field* fields, mxArray** arrays) {
  mxArray* result;
  const char* names[32];
  int n = 0;
  if (fields[0].name[0] == '\0') return arrays[0];
  for (; fields[n].name; ++n) names[n] = fields[n].name;
  result = mxCreateStructMatrix(1, 1, n, names);
  for (n = 0; fields[n].name; ++n) {
    if (fields[n].type == STATE) {
      mxSetField(result, 0, fields[n].name, result_of(state_fields, arrays));
      arrays += count_arrays(state_fields);
    } else {
      mxSetField(result, 0, fields[n].name, *arrays++);
    }
  }
  return result;
}

/* Computes the entry's function, of n arguments, at every element of the broadcast b and
 * stores the results in the arrays. Returns D2O_OK, or at the first failure its kind, with its
 * linear index in *element (the calling thread's d2o_error_message() says why). */
static int compute_elements(const entry* e, int n, const broadcast* b, mxArray** arrays,
                            size_t* element) {
  mwSize* subscript = mxCalloc(b->ndim, sizeof(mwSize));
  size_t index[2] = {0, 0};
  result_storage out;
  size_t i;
  for (i = 0; i < b->count; ++i) {
    const int status = call(e, b->data[0][index[0]], n == 2 ? b->data[1][index[1]] : 0.0, &out);
    mwSize d;
    if (status != D2O_OK) {
      *element = i;
      return status;
    }
    store(e->fields, (const char*)&out, i, b->count, arrays);
    /* The next element's subscripts, the first dimension fastest. */
    for (d = 0; d < b->ndim; ++d) {
      int j;
      for (j = 0; j < n; ++j) index[j] += b->steps[j][d];
      if (++subscript[d] < b->dims[d]) break;
      for (j = 0; j < n; ++j) index[j] -= b->steps[j][d] * (size_t)b->dims[d];
      subscript[d] = 0;
    }
  }
  return D2O_OK;
}

/* Sets the outputs to [], identifier and message. */
static void fail(mxArray* plhs[], const char* identifier, const char* message) {
  plhs[0] = mxCreateDoubleMatrix(0, 0, mxREAL);
  plhs[1] = mxCreateString(identifier);
  plhs[2] = mxCreateString(message);
}

/* The entry of a derivative of the states of the function named by state, its variables the
 * three d2o_variable values in variables; 0 (message set) when they are not such. */
static int derivative_entry(const mxArray* state, const mxArray* variables, entry* derivative,
                            char* message, size_t size) {
  char name[64] = "";
  const entry* e;
  int k;
  if (mxGetString(state, name, sizeof name) != 0 || !(e = find_entry("iapws2017", name)) ||
      e->shape != IAPWS_STATE) {
    snprintf(message, size, "d2o_iapws2017: derivative of no state function '%s'", name);
    return 0;
  }
  if (!mxIsDouble(variables) || mxIsComplex(variables) || mxGetNumberOfElements(variables) != 3) {
    snprintf(message, size, "d2o_iapws2017: a derivative takes three variables");
    return 0;
  }
  *derivative = *e;
  derivative->shape = IAPWS_DERIVATIVE;
  derivative->fields = double_result;
  derivative->size = sizeof(double);
  for (k = 0; k < 3; ++k) {
    const double variable = mxGetPr(variables)[k];
    if (!(variable >= D2O_VARIABLE_P && variable <= D2O_VARIABLE_S)) {
      snprintf(message, size, "d2o_iapws2017: variable %g is none of p (0) to s (6)", variable);
      return 0;
    }
    derivative->options[k] = (int)variable;
  }
  return 1;
}

void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  char model[16], name[64], identifier[64], message[512];
  const entry* e;
  entry derivative;
  broadcast b;
  mxArray** arrays;
  size_t element;
  int n, k, status, first = 2; /* prhs[first] is the first array */
  (void)nlhs;
  if (nrhs >= 4 && mxGetString(prhs[0], model, sizeof model) == 0 &&
      mxGetString(prhs[1], name, sizeof name) == 0 && strcmp(model, "iapws2017") == 0 &&
      strcmp(name, "derivative") == 0) {
    if (!derivative_entry(prhs[2], prhs[3], &derivative, message, sizeof message)) {
      fail(plhs, "d2o:invalid_argument", message);
      return;
    }
    e = &derivative;
    first = 4;
  } else if (nrhs < 2 || mxGetString(prhs[0], model, sizeof model) != 0 ||
             mxGetString(prhs[1], name, sizeof name) != 0 || !(e = find_entry(model, name))) {
    snprintf(message, sizeof message, "d2o_%s: no function '%s'", model, name);
    fail(plhs, "d2o:invalid_argument", nrhs < 2 ? "d2o_mex takes a model and a name" : message);
    return;
  }
  n = arity(e->shape);
  if (nrhs != first + n) {
    snprintf(message, sizeof message, "d2o_%s: %s takes %d argument%s", model, name, n,
             n == 1 ? "" : "s");
    fail(plhs, "d2o:invalid_argument", message);
    return;
  }
  for (k = 0; k < n; ++k) {
    const mxArray* a = prhs[first + k];
    if (!mxIsDouble(a) || mxIsComplex(a) || mxIsSparse(a)) {
      fail(plhs, "d2o:invalid_argument", "the arguments must be real numeric arrays");
      return;
    }
  }
  if (!broadcast_arguments(n, prhs + first, &b)) {
    fail(plhs, "d2o:invalid_argument", "the sizes of the arguments do not fit together");
    return;
  }
  arrays = mxCalloc(count_arrays(e->fields), sizeof(mxArray*));
  create_arrays(e->fields, &b, arrays);
  status = compute_elements(e, n, &b, arrays, &element);
  if (status != D2O_OK) {
    snprintf(identifier, sizeof identifier, "d2o:%s", d2o_error_kind_name(status));
    if (b.count == 1)
      snprintf(message, sizeof message, "%s", d2o_error_message());
    else
      snprintf(message, sizeof message, "at element %zu: %s", element + 1, d2o_error_message());
    fail(plhs, identifier, message);
    return;
  }
  plhs[0] = result_of(e->fields, arrays);
  plhs[1] = mxCreateString("");
  plhs[2] = mxCreateString("");
}
