for p = [100 1e6]  % kPa: liquid at 300 K, then ice VI
  try
    s = d2o_state('p', p, 'T', 300);
    fprintf('%s: rho = %.4f kg/m3, h = %.4f kJ/kg, s = %.5f kJ/(kg K)\n', s.phase, s.rho, ...
            s.h, s.s);
  catch err
    fprintf('error %s: %s\n', err.identifier, err.message);
  end
end
sat = d2o_saturation('T', [280 450]);  % K
fprintf('saturation pressure %.9g kPa at %g K\n', [sat.p; sat.T]);
