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
% See also d2o_saturation, d2o_viscosity, d2o_legacy.
  if nargin ~= 4 || ~ischar(name1) || ~ischar(name2)
    error('d2o:invalid_argument', 'd2o_state takes two names and their values');
  end
  pairs = {'p', 'T', 'state_pt'; 'T', 'rho', 'state_trho'; 'p', 'h', 'state_ph';
           'p', 's', 'state_ps'; 'p', 'u', 'state_pu'; 'rho', 'u', 'state_rhou';
           'h', 's', 'state_hs'; 'p', 'x', 'state_px'; 'T', 'x', 'state_tx'};
  names = {name1, name2};
  names(strcmp(names, 'P')) = {'p'};
  for k = 1:size(pairs, 1)
    if isequal(names, pairs(k, 1:2))
      s = d2o_apply('d2o_state', 'iapws2017', pairs{k, 3}, value1, value2);
      return;
    elseif isequal(names, pairs(k, [2 1]))
      s = d2o_apply('d2o_state', 'iapws2017', pairs{k, 3}, value2, value1);
      return;
    end
  end
  error('d2o:invalid_argument', ['d2o_state: no state by (%s, %s); the pairs are (p, T), ' ...
        '(T, rho), (p, h), (p, s), (p, u), (rho, u), (h, s), (p, x) and (T, x)'], name1, name2);
end
