function d = d2o_derivative(of, with_respect_to, holding, name1, value1, name2, value2)
% D2O_DERIVATIVE  First partial derivatives of heavy water's properties (IAPWS-2017).
%
%   d = d2o_derivative('h', 'p', 'T', 'p', P, 'T', T)    (dh/dp)_T at the states (P, T)
%   d = d2o_derivative(OF, WRT, HOLDING, name1, value1, name2, value2)
%
% The derivative (d OF / d WRT) at constant HOLDING, each one of 'p', 'T', 'rho', 'v', 'u', 'h',
% 's' ('P' is taken for 'p'), of the states that name1, value1, name2, value2 give as in
% d2o_state (the values numeric arrays that broadcast); d is an array of their size. In closed
% form from the formulation, in the units of the two quantities (p kPa, T K, rho kg/m3, v m3/kg,
% u and h kJ/kg, s kJ/(kg K)): (dh/dp)_T in (kJ/kg)/kPa = m3/kg, (dp/dT)_rho in kPa/K.
%
% A quantity held that cannot be held while WRT varies (the same one, or rho and v) raises
% d2o:invalid_argument; a two-phase state (0 < x < 1) has no such derivative: d2o:no_phase
% (d2o_saturation_derivatives gives the slopes along the saturation curve); a state out of
% range raises the errors of d2o_state.
%
% Example:  cp = d2o_derivative('h', 'T', 'p', 'p', 1000, 'T', [300 400])  % (dh/dT)_p
%
% See also d2o_state, d2o_saturation_derivatives.
  if nargin ~= 7
    error('d2o:invalid_argument', ['d2o_derivative takes three quantities, two names and ' ...
          'their values']);
  end
  names = {'p', 'T', 'rho', 'v', 'u', 'h', 's'};
  given = {of, with_respect_to, holding};
  variables = zeros(1, 3);
  for k = 1:3
    if ischar(given{k}) && strcmp(given{k}, 'P')
      given{k} = 'p';
    end
    found = find(strcmp(names, given{k}));
    if ~ischar(given{k}) || isempty(found)
      error('d2o:invalid_argument', ['d2o_derivative: quantity %d is none of ''p'', ''T'', ' ...
            '''rho'', ''v'', ''u'', ''h'', ''s'''], k);
    end
    variables(k) = found - 1;  % the C interface's d2o_variable
  end
  [state, first, second] = d2o_pair('d2o_derivative', name1, value1, name2, value2);
  d = d2o_apply('d2o_derivative', 'iapws2017', {'derivative', state, variables}, first, second);
end
