s = d2o_state('T', 500, 'rho', 46.26 * 20.027508);  % K, kg/m3 (46.26 mol/dm3)
fprintf('p = %.5f kPa, w = %.5f m/s, %s\n', s.p, s.w, s.phase);
sat = d2o_saturation('T', [280 450]);  % K
fprintf('saturation pressure %.9g kPa at %g K\n', [sat.p; sat.T]);
try
  d2o_state('p', 1000, 'T', 900);  % kPa, K: above the formulation's 825 K
catch err
  fprintf('%s: %s\n', err.identifier, err.message);
end
