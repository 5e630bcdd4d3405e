function result = d2o_legacy(name, varargin)
% D2O_LEGACY  The values of the legacy heavy-water tables, bit for bit those of the d2o program.
%
%   P   = d2o_legacy('saturation_pressure', T)      kPa at T in K, 276.949 to 643.89 K
%   T   = d2o_legacy('saturation_temperature', P)   K at P in kPa, 0.66007 to 21660 kPa
%   rho = d2o_legacy('density', P, T)               kg/m3, 0 < P <= 21660.1 kPa
%   u   = d2o_legacy('internal_energy', P, T)       kJ/kg
%   h   = d2o_legacy('enthalpy', P, T)              kJ/kg
%   s   = d2o_legacy('entropy', P, T)               kJ/(kg K)
%   v   = d2o_legacy('saturated_liquid_volume', T)  m3/kg (and saturated_vapour_volume)
%   h   = d2o_legacy('saturated_liquid_enthalpy', T) kJ/kg (and saturated_vapour_enthalpy)
%   row = d2o_legacy('saturation_row_by_temperature', T)   a row of the table by temperature
%   row = d2o_legacy('saturation_row_by_pressure', P)      a row of the table by pressure
%   row = d2o_legacy('single_phase_row', P, T)             a row of the single-phase table
%
% The arguments are numeric arrays of the same size or of sizes that broadcast, rounded to
% 32-bit floats as the program reads them; the results are those floats as doubles, in arrays
% of the broadcast size. A row is a struct of such arrays: temperature (K), pressure (kPa),
% liquid_volume and vapour_volume (m3/kg), liquid_enthalpy, vapour_enthalpy,
% liquid_internal_energy and vapour_internal_energy (kJ/kg); the single-phase row has
% temperature, volume, enthalpy, internal_energy and entropy. Where the program would stop with
% its error report: an error with the identifier d2o:<kind> (d2o:temperature_out_of_range,
% d2o:pressure_out_of_range, d2o:no_starting_density, ...) and the report's words.
%
% Example:  P = d2o_legacy('saturation_pressure', [300 400 500])
%
% See also d2o_state, d2o_saturation.
  if nargin < 1 || ~ischar(name)
    error('d2o:invalid_argument', 'd2o_legacy takes the name of a function and its arguments');
  end
  result = d2o_apply('d2o_legacy', 'legacy', name, varargin{:});
end
