function [state, first, second] = d2o_pair(caller, name1, value1, name2, value2)
% The state function of the C interface ('state_pt', ...) of the pair of names, in either order
% ('P' taken for 'p'), and the values in that function's order; for the function caller, an
% error d2o:invalid_argument for names of no pair.
  if ~ischar(name1) || ~ischar(name2)
    error('d2o:invalid_argument', '%s takes two names and their values', caller);
  end
  pairs = {'p', 'T', 'state_pt'; 'T', 'rho', 'state_trho'; 'p', 'h', 'state_ph';
           'p', 's', 'state_ps'; 'p', 'u', 'state_pu'; 'rho', 'u', 'state_rhou';
           'h', 's', 'state_hs'; 'p', 'x', 'state_px'; 'T', 'x', 'state_tx'};
  names = {name1, name2};
  names(strcmp(names, 'P')) = {'p'};
  for k = 1:size(pairs, 1)
    if isequal(names, pairs(k, 1:2))
      [state, first, second] = deal(pairs{k, 3}, value1, value2);
      return;
    elseif isequal(names, pairs(k, [2 1]))
      [state, first, second] = deal(pairs{k, 3}, value2, value1);
      return;
    end
  end
  error('d2o:invalid_argument', ['%s: no state by (%s, %s); the pairs are (p, T), ' ...
        '(T, rho), (p, h), (p, s), (p, u), (rho, u), (h, s), (p, x) and (T, x)'], caller, ...
        name1, name2);
end
