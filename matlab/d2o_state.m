function s = d2o_state(name1, value1, name2, value2)
% D2O_STATE  Every property of heavy water (IAPWS-2017) at the states given by two properties.
%
%   s = d2o_state('p', P, 'T', T)
%   s = d2o_state('T', T, 'rho', RHO)
%   s = d2o_state('p', P, 'h', H)      s = d2o_state('p', P, 's', S)
%   s = d2o_state('p', P, 'u', U)      s = d2o_state('rho', RHO, 'u', U)
%   s = d2o_state('h', H, 's', S)
%   s = d2o_state('p', P, 'x', X)      s = d2o_state('T', T, 'x', X)
%
% The two names in either order; 'P' is taken for 'p'. The values, in the units of the fields
% below, are numeric arrays of the same size, or of sizes that broadcast as in arithmetic (a
% scalar with an array, a column with a row). s is a struct of arrays of that size, one field
% per property:
%
%   p    pressure, kPa                  T    temperature, K
%   rho  density, kg/m3                 v    specific volume, m3/kg
%   u    specific internal energy, kJ/kg
%   h    specific enthalpy, kJ/kg       s    specific entropy, kJ/(kg K)
%   cv   isochoric heat capacity, kJ/(kg K)
%   cp   isobaric heat capacity, kJ/(kg K)
%   w    speed of sound, m/s
%   phase  'liquid', 'vapour', 'supercritical' or 'two-phase' (a char array for one state, a
%          cell array of them for several)
%   x    vapour mass fraction (NaN outside the two-phase region)
%   mu   viscosity, uPa s (IAPWS R17-20)   k   thermal conductivity, mW/(m K) (IAPWS R18-21)
%   nu   kinematic viscosity, mm2/s        a   thermal diffusivity, mm2/s
%   Pr   Prandtl number                    sigma  surface tension, mN/m (two-phase states)
%   mu_extrapolated, k_extrapolated  true where mu or k lies outside its formulation's range
%   kappa_T  isothermal compressibility -(1/v)(dv/dp)_T, 1/MPa
%   alpha_p  isobaric expansivity (1/v)(dv/dT)_p, 1/K
%   mu_JT    Joule-Thomson coefficient (dT/dp)_h, K/MPa
%   isentropic_exponent  -(v/p)(dp/dv)_s = rho w^2 / p
%   internal_pressure    (du/dv)_T = T (dp/dT)_v - p, MPa
%   (the transport properties and these coefficients NaN in the two-phase region, 0 < x < 1)
%
% Energies and entropies refer to u = s = 0 for the saturated liquid at the triple point. A
% state outside the formulation's range (liquid to the melting curves, vapour to the
% sublimation curve, up to 825 K and 1.2e6 kPa), a solid one, or a value that is not finite
% raises an error with the identifier d2o:<kind> (d2o:temperature_out_of_range,
% d2o:pressure_out_of_range, d2o:solid_phase, d2o:no_convergence, d2o:invalid_argument, ...)
% and the library's words; for an array the message names the first such element.
%
% Example:  s = d2o_state('p', 1000, 'T', [300 400 500]); s.h
%
% See also d2o_derivative, d2o_saturation, d2o_viscosity, d2o_legacy.
  if nargin ~= 4
    error('d2o:invalid_argument', 'd2o_state takes two names and their values');
  end
  [state, first, second] = d2o_pair('d2o_state', name1, value1, name2, value2);
  s = d2o_apply('d2o_state', 'iapws2017', state, first, second);
end
