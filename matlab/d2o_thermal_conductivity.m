function k = d2o_thermal_conductivity(T, rho)
% D2O_THERMAL_CONDUCTIVITY  The thermal conductivity of heavy water, mW/(m K) (IAPWS R18-21).
%
%   k = d2o_thermal_conductivity(T, rho)
%
% T in K, rho in kg/m3 (0: the dilute gas), numeric arrays of the same size or of sizes that
% broadcast; k has the broadcast size and includes the full critical enhancement. Valid from
% the melting curve to 825 K at p <= 250 MPa. A value that is not finite or a temperature
% outside the formulation's range raises an error d2o:<kind>.
%
% Example:  k = d2o_thermal_conductivity(298.15, 1104.5)
%
% See also d2o_viscosity, d2o_state.
  if nargin ~= 2
    error('d2o:invalid_argument', 'd2o_thermal_conductivity takes T and rho');
  end
  k = d2o_apply('d2o_thermal_conductivity', 'iapws2017', 'thermal_conductivity', T, rho);
end
