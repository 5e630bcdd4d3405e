function d = d2o_saturation_derivatives(name, value)
% D2O_SATURATION_DERIVATIVES  Slopes along heavy water's saturation curve (IAPWS-2017).
%
%   d = d2o_saturation_derivatives('T', T)    T in K, over the curve of d2o_saturation
%   d = d2o_saturation_derivatives('p', P)    P in kPa ('P' is taken too)
%
% T or P is a numeric array; d is a struct of arrays of its size, by Clausius-Clapeyron from the
% two saturated phases:
%
%   dp_dT            dp/dT along the curve, kPa/K
%   drho_liquid_dT   drho'/dT of the saturated liquid, kg/(m3 K)
%   drho_vapour_dT   drho''/dT of the saturated vapour, kg/(m3 K)
%   dh_liquid_dp     dh'/dp of the saturated liquid, (kJ/kg)/kPa
%   dh_vapour_dp     dh''/dp of the saturated vapour, (kJ/kg)/kPa
%
% Outside the curve: the errors of d2o_saturation.
%
% Example:  d = d2o_saturation_derivatives('T', 450); d.dp_dT
%
% See also d2o_saturation, d2o_derivative.
  if nargin ~= 2 || ~ischar(name)
    error('d2o:invalid_argument', 'd2o_saturation_derivatives takes ''T'' or ''p'' and its values');
  end
  switch name
    case 'T'
      function_name = 'saturation_derivatives_by_temperature';
    case {'p', 'P'}
      function_name = 'saturation_derivatives_by_pressure';
    otherwise
      error('d2o:invalid_argument', ...
            'd2o_saturation_derivatives: ''%s'' is neither ''T'' nor ''p''', name);
  end
  d = d2o_apply('d2o_saturation_derivatives', 'iapws2017', function_name, value);
end
