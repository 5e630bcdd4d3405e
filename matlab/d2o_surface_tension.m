function sigma = d2o_surface_tension(T)
% D2O_SURFACE_TENSION  The surface tension of heavy water against its vapour, mN/m
% (IAPWS R5-85(1994)).
%
%   sigma = d2o_surface_tension(T)
%
% T in K, a numeric array, up to the critical temperature 643.847 K; above it there is no
% surface: an error d2o:temperature_out_of_range.
%
% Example:  sigma = d2o_surface_tension([300 400 500])
%
% See also d2o_saturation.
  if nargin ~= 1
    error('d2o:invalid_argument', 'd2o_surface_tension takes T');
  end
  sigma = d2o_apply('d2o_surface_tension', 'iapws2017', 'surface_tension', T);
end
