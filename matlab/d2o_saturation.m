function sat = d2o_saturation(name, value)
% D2O_SATURATION  The saturation states of heavy water (IAPWS-2017) at temperatures or pressures.
%
%   sat = d2o_saturation('T', T)    T in K, 276.969 K to 0.1 mK below the critical 643.847 K
%   sat = d2o_saturation('p', P)    P in kPa, over the same part of the curve ('P' is taken too)
%
% T or P is a numeric array; sat is a struct of arrays of its size:
%
%   T       saturation temperature, K
%   p       saturation pressure, kPa
%   sigma   surface tension, mN/m (IAPWS R5-85(1994))
%   liquid  the saturated liquid, a struct of arrays with the fields of d2o_state
%   vapour  the saturated vapour, likewise
%
% Outside the curve: an error with the identifier d2o:temperature_out_of_range or
% d2o:pressure_out_of_range and the library's words.
%
% Example:  sat = d2o_saturation('T', 500); [sat.p, sat.liquid.rho, sat.vapour.rho]
%
% See also d2o_state, d2o_surface_tension.
  if nargin ~= 2 || ~ischar(name)
    error('d2o:invalid_argument', 'd2o_saturation takes ''T'' or ''p'' and its values');
  end
  switch name
    case 'T'
      sat = d2o_apply('d2o_saturation', 'iapws2017', 'saturation_by_temperature', value);
    case {'p', 'P'}
      sat = d2o_apply('d2o_saturation', 'iapws2017', 'saturation_by_pressure', value);
    otherwise
      error('d2o:invalid_argument', 'd2o_saturation: ''%s'' is neither ''T'' nor ''p''', name);
  end
end
