function result = d2o_apply(caller, model, name, varargin)
% Applies the function name of model ('legacy' or 'iapws2017') of the d2o C interface to every
% element of the arguments (numeric arrays, converted to double, broadcast together) through
% the MEX gateway d2o_mex, for the function caller; raises the failure of the first element
% that cannot be computed with the identifier d2o:<kind> and the library's words. name may be a
% cell array: the gateway's words before the arrays ({'derivative', state, variables}).
  if ~iscell(name)
    name = {name};
  end
  for k = 1:numel(varargin)
    if ~isnumeric(varargin{k}) || ~isreal(varargin{k})
      kind = class(varargin{k});
      if isnumeric(varargin{k})
        kind = ['complex ' kind];
      end
      error('d2o:invalid_argument', '%s: argument %d must be a real numeric array, not %s', ...
            caller, k, kind);
    end
    varargin{k} = full(double(varargin{k}));
  end
  [result, identifier, message] = d2o_mex(model, name{:}, varargin{:});
  if ~isempty(identifier)
    error(identifier, '%s', message);
  end
end
