function mu = d2o_viscosity(T, rho, form)
% D2O_VISCOSITY  The viscosity of heavy water, uPa s (IAPWS R17-20).
%
%   mu = d2o_viscosity(T, rho)                 with the critical term
%   mu = d2o_viscosity(T, rho, 'industrial')   without it, the form for industrial use
%
% T in K, rho in kg/m3 (0: the dilute gas): numeric arrays of the same size or of sizes that
% broadcast; mu has the broadcast size. Valid from the melting curve to 775 K at p <= 100 MPa
% (to 473 K at 200 MPa, 373 K at 960 MPa); beyond, an extrapolation. A value that is not finite
% or a temperature outside 210 to 825 K raises an error d2o:<kind>.
%
% Example:  mu = d2o_viscosity(298.15, 1105)
%
% See also d2o_thermal_conductivity, d2o_state.
  name = 'viscosity';
  if nargin == 3
    if ~ischar(form) || ~strcmp(form, 'industrial')
      error('d2o:invalid_argument', 'd2o_viscosity: the third argument is ''industrial''');
    end
    name = 'viscosity_industrial';
  elseif nargin ~= 2
    error('d2o:invalid_argument', 'd2o_viscosity takes T and rho (and ''industrial'')');
  end
  mu = d2o_apply('d2o_viscosity', 'iapws2017', name, T, rho);
end
