function test_d2o(reference)
% The MATLAB/Octave functions against the verification values of the releases in the folder
% reference (IAPWS R16-17(2018) Tables 7 and 8, R17-20, R18-21 and R5-85), the reference
% states by (p, u), (rho, u) and (h, s), the derivatives, named coefficients and saturation
% slopes of the formulation at 50 digits (the fixtures beside it, tests/data/iapws2017-*.csv),
% rows of the legacy program's golden saturation table, arrays that broadcast, and the errors'
% identifiers.
  M = 20.027508;  % g/mol: the release's molar values are per mol

  % Table 7: single-phase states by (T, rho), all in one call on arrays.
  rows = read_rows(fullfile(reference, 'iapws2017-d2o-verification.csv'));
  single = rows(strcmp({rows.table}, '7'));
  s = d2o_state('T', num({single.T_K}), 'rho', num({single.rho_mol_dm3}) * M);
  computed = struct('p', s.p / 1000, 'cv', s.cv * M, 'w', s.w, 's', s.s * M);
  check_rows(single, @(k, property) computed.(property)(k));
  % Table 8: saturation states by T.
  saturated = rows(strcmp({rows.table}, '8'));
  sat = d2o_saturation('T', num({saturated.T_K}));
  computed = struct('p_sat', sat.p / 1000, 'rho_liq', sat.liquid.rho / M, ...
                    'rho_vap', sat.vapour.rho / M, 'h_liq', sat.liquid.h * M, ...
                    'h_vap', sat.vapour.h * M, 's_liq', sat.liquid.s * M, ...
                    's_vap', sat.vapour.s * M);
  check_rows(saturated, @(k, property) computed.(property)(k));
  assert(numel(single) + numel(saturated) > 50);

  % The transport releases' verification values, each function on its rows.
  rows = read_rows(fullfile(reference, 'iapws-d2o-transport.csv'));
  rows = rows(strncmp({rows.set}, 'verification', 12));
  for k = 1:numel(rows)
    r = rows(k);
    T = str2double(r.T_K);
    rho = str2double(r.rho_kgm3);
    switch r.release_property
      case 'mu'
        if strcmp(r.release_includes_critical, 'yes')
          value = d2o_viscosity(T, rho);
        else
          value = d2o_viscosity(T, rho, 'industrial');
        end
      case 'lambda'
        value = d2o_thermal_conductivity(T, rho);
      case 'sigma'
        value = d2o_surface_tension(T);
    end
    check(value, r.release_value, [r.set ' ' r.T_K ' ' r.release_property]);
  end

  % (p, T) gives back the density of Table 7's state at 500 K, 46.26 mol/dm3, whose pressure
  % is 0.835329492e1 MPa; a column and a row broadcast to a matrix, its phases a cell array.
  s = d2o_state('p', 8353.29492, 'T', 500);
  assert(abs(s.rho / (46.26 * M) - 1) < 1e-8, 'rho by (p, T): %.10g', s.rho);
  assert(ischar(s.phase) && strcmp(s.phase, 'liquid'));
  s = d2o_state('T', [300 500 700], 'P', [100; 1000]);
  assert(isequal(size(s.h), [2 3]) && isequal(size(s.phase), [2 3]) && iscellstr(s.phase));
  assert(isequal(s.phase, {'liquid', 'vapour', 'vapour'; 'liquid', 'vapour', 'vapour'}));
  assert(islogical(s.mu_extrapolated) && isequal(size(s.k_extrapolated), [2 3]));
  s = d2o_state('p', zeros(0, 3), 'T', 300);  % no state: arrays of no element
  assert(isequal(size(s.h), [0 3]) && iscell(s.phase) && isequal(size(s.phase), [0 3]));
  % The saturation state at a pressure is the one at its temperature.
  sat = d2o_saturation('p', [1 100 10000]);
  back = d2o_saturation('T', sat.T);
  assert(max(abs(back.p ./ [1 100 10000] - 1)) < 1e-9);

  % The states of the reference table iapws2017-d2o-single-phase.csv (the iapws package's) found
  % again from their (p, u), (rho, u) and (h, s), each pair in one call on arrays and its names in
  % either order; a liquid's pressure from its density or its (h, s) only to what the file's
  % digits of them move it.
  rows = read_rows(fullfile(reference, 'iapws2017-d2o-single-phase.csv'));
  p = num({rows.p_kPa}); T = num({rows.T_K}); rho = num({rows.rho_kgm3});
  u = num({rows.u_kJkg}); h = num({rows.h_kJkg}); entropy = num({rows.s_kJkgK});
  liquid = strcmp({rows.phase}, 'liquid');
  found = {d2o_state('p', p, 'u', u), d2o_state('u', u, 'rho', rho), ...
           d2o_state('h', h, 's', entropy)};
  for k = 1:3
    assert(max(abs(found{k}.T ./ T - 1)) < 1e-8, 'T by pair %d', k);
    assert(max(abs(found{k}.p(~liquid) ./ p(~liquid) - 1)) < 1e-8, 'p by pair %d', k);
    assert(max(abs(found{k}.p(liquid) ./ p(liquid) - 1)) < 1e-5, 'liquid p by pair %d', k);
    assert(isequal(found{k}.phase, {rows.phase}), 'phases by pair %d', k);
  end
  % A two-phase state of iapws2017-d2o-flash.csv, 1000 kPa and x = 0.5: u = h - p v.
  v = 0.0879162818329; h = 1657.02324318; entropy = 4.08607788003;
  found = [d2o_state('p', 1000, 'u', h - 1000 * v), d2o_state('rho', 1 / v, 'u', h - 1000 * v), ...
           d2o_state('s', entropy, 'h', h)];
  assert(all(abs([found.x] - 0.5) < 1e-8) && all(abs([found.T] / 453.494397144763 - 1) < 1e-9));
  assert(all(strcmp({found.phase}, 'two-phase')) && all(abs([found.p] / 1000 - 1) < 1e-8));
  expect_error(@() d2o_state('h', 1000, 's', 50), 'd2o:invalid_argument', '');

  % Every first derivative of the fixtures' eight states, one call per quantity and pair (the
  % states as arrays), within 1e-9 relative (zeros exact); their named coefficients.
  data = fileparts(reference);
  rows = read_rows(fullfile(data, 'iapws2017-derivatives.csv'));
  assert(numel(rows) == 8 * 40);
  pairs = unique(strcat({rows.b}, ',', {rows.c}));
  for pair = pairs
    held = strsplit(pair{1}, ',');
    group = rows(strcmp({rows.b}, held{1}) & strcmp({rows.c}, held{2}));
    for of = {'p', 'T', 'rho', 'v', 'u', 'h', 's'}
      d = d2o_derivative(of{1}, held{1}, held{2}, 'T', num({group.T}), 'p', num({group.p}));
      expected = num({group.(['d' of{1}])});
      assert(all(abs(d - expected) <= 1e-9 * abs(expected)), '(d%s/d%s)_%s: %s', of{1}, ...
             held{1}, held{2}, mat2str(d, 17));
    end
  end
  rows = read_rows(fullfile(data, 'iapws2017-coefficients.csv'));
  s = d2o_state('p', num({rows.p}), 'T', num({rows.T}));
  for name = {'kappa_T', 'alpha_p', 'mu_JT', 'isentropic_exponent', 'internal_pressure'}
    expected = num({rows.(name{1})});
    assert(all(abs(s.(name{1}) - expected) <= 1e-9 * abs(expected)), name{1});
  end
  % The slopes along the saturation curve from the triple point to 640 K.
  rows = read_rows(fullfile(data, 'iapws2017-saturation-derivatives.csv'));
  rows = rows(strcmp({rows.by}, 'T'));
  d = d2o_saturation_derivatives('T', num({rows.T}));
  for name = {'dp_dT', 'drho_liquid_dT', 'drho_vapour_dT', 'dh_liquid_dp', 'dh_vapour_dp'}
    expected = num({rows.(name{1})});
    assert(all(abs(d.(name{1}) - expected) <= 1e-9 * abs(expected)), name{1});
  end
  back = d2o_saturation_derivatives('p', d2o_saturation('T', 450).p);
  assert(abs(back.dp_dT / d.dp_dT(4) - 1) < 1e-9 && numel(rows) == 7);
  mixture = d2o_state('p', 1000, 'x', 0.25);
  assert(isnan(mixture.kappa_T) && isnan(mixture.internal_pressure));

  % The legacy program's saturation table by temperature (golden dialogue
  % sat-temperature-first-pass): 20, 30 and 40 deg C, Psat to 3 decimals, Hf to 2.
  row = d2o_legacy('saturation_row_by_temperature', [20 30 40] + 273.15);
  assert(max(abs(row.pressure - [1.999 3.701 6.549])) <= 0.0005, 'Psat');
  assert(max(abs(row.liquid_enthalpy - [68.55 110.97 153.35])) <= 0.005, 'Hf');
  assert(isequal(d2o_legacy('saturation_pressure', [20 30 40] + 273.15), row.pressure));

  % Failures: the identifier says the kind, the message the library's words and the element.
  expect_error(@() d2o_state('p', 1000, 'T', [500 900]), 'd2o:temperature_out_of_range', ...
               'at element 2: iapws2017: temperature 900 K outside 210 to 825 K');
  expect_error(@() d2o_state('p', 1e6, 'T', 280), 'd2o:solid_phase', 'ice VI');
  expect_error(@() d2o_state('p', NaN, 'T', 300), 'd2o:invalid_argument', '');
  expect_error(@() d2o_state('p', 'a', 'T', 300), 'd2o:invalid_argument', 'not char');
  expect_error(@() d2o_state('p', 1000i, 'T', 300), 'd2o:invalid_argument', 'not complex double');
  expect_error(@() d2o_viscosity(300, true), 'd2o:invalid_argument', 'not logical');
  expect_error(@() d2o_state('u', 1000, 's', 2), 'd2o:invalid_argument', 'no state by (u, s)');
  expect_error(@() d2o_state('p', [1 2 3], 'T', [300 400]), 'd2o:invalid_argument', 'sizes');
  expect_error(@() d2o_surface_tension(650), 'd2o:temperature_out_of_range', '');
  expect_error(@() d2o_legacy('density', 30000, 453.15), 'd2o:pressure_out_of_range', ...
               '21660.1 kPa');
  expect_error(@() d2o_legacy('no_such_function', 1), 'd2o:invalid_argument', ...
               'no function ''no_such_function''');
  expect_error(@() d2o_derivative('h', 'p', 'T', 'p', 1000, 'x', [0 0.25]), 'd2o:no_phase', ...
               'at element 2: iapws2017: (dh/dp)_T of a two-phase state (x = 0.25)');
  expect_error(@() d2o_derivative('u', 'rho', 'v', 'p', 1000, 'T', 300), ...
               'd2o:invalid_argument', 'rho cannot vary while v is held');
  expect_error(@() d2o_derivative('q', 'p', 'T', 'p', 1000, 'T', 300), ...
               'd2o:invalid_argument', 'quantity 1 is none of');
  expect_error(@() d2o_derivative('h', 'p', 'T', 'u', 1000, 's', 2), 'd2o:invalid_argument', ...
               'd2o_derivative: no state by (u, s)');
  expect_error(@() d2o_saturation_derivatives('T', 700), 'd2o:temperature_out_of_range', '');
  % Each function's help says what it computes and in which units.
  help_words = {'d2o_state', {'kPa', 'kg/m3', 'kJ/(kg K)', 'uPa s', 'mW/(m K)', '1/MPa', ...
                               'K/MPa', 'isentropic_exponent', 'internal_pressure'};
                'd2o_saturation', {'kPa', 'liquid', 'vapour'};
                'd2o_derivative', {'(dh/dp)_T', 'kPa/K', 'no_phase'};
                'd2o_saturation_derivatives', {'kPa/K', 'kg/(m3 K)', '(kJ/kg)/kPa'};
                'd2o_viscosity', {'uPa s', 'industrial'};
                'd2o_thermal_conductivity', {'mW/(m K)'};
                'd2o_surface_tension', {'mN/m'};
                'd2o_legacy', {'saturation_pressure', 'single_phase_row', 'kPa'}};
  for k = 1:size(help_words, 1)
    text = help(help_words{k, 1});
    for word = help_words{k, 2}
      assert(~isempty(strfind(text, word{1})), 'help %s lacks %s', help_words{k, 1}, word{1});
    end
  end
  printf('test_d2o: all checks passed\n');
end

% The rows of a CSV file of the references: '#' lines skipped, the first other line the header;
% a struct array of strings, one field per column.
function rows = read_rows(path)
  lines = strsplit(fileread(path), "\n");
  lines = lines(~cellfun(@isempty, lines) & ~strncmp(lines, '#', 1));
  header = strsplit(lines{1}, ',', 'CollapseDelimiters', false);
  rows = struct([]);
  for k = 2:numel(lines)
    values = strsplit(lines{k}, ',', 'CollapseDelimiters', false);
    for j = 1:numel(header)
      rows(k - 1).(header{j}) = values{j};
    end
  end
end

function x = num(strings)
  x = str2double(strings);
end

% Each row's value, computed as value(k, property), within half a unit of the last printed
% digit (the 'digits' significant digits; exact where none).
function check_rows(rows, value)
  for k = 1:numel(rows)
    expected = str2double(rows(k).value);
    digits = str2double(rows(k).digits);
    tolerance = 0;
    if ~isnan(digits)
      tolerance = 0.5 * 10 ^ (floor(log10(abs(expected))) - digits + 1);
    end
    actual = value(k, rows(k).property);
    assert(abs(actual - expected) <= tolerance, 'table %s, T = %s K, %s: %.12g, not %s', ...
           rows(k).table, rows(k).T_K, rows(k).property, actual, rows(k).value);
  end
end

% value within half a unit of the last decimal printed in text.
function check(value, text, what)
  point = find(text == '.', 1);
  decimals = 0;
  if ~isempty(point)
    decimals = numel(text) - point;
  end
  assert(abs(value - str2double(text)) <= 0.5 * 10 ^ -decimals, '%s: %.12g, not %s', what, ...
         value, text);
end

% call() raises an error of the identifier whose message contains words.
function expect_error(call, identifier, words)
  try
    call();
  catch err
    assert(strcmp(err.identifier, identifier), 'identifier %s, not %s (%s)', err.identifier, ...
           identifier, err.message);
    assert(isempty(words) || ~isempty(strfind(err.message, words)), 'message: %s', err.message);
    return;
  end
  error('no error %s', identifier);
end
