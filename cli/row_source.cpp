#include "cli/row_source.h"

namespace cli {

const RowSource& row_source(Formulation formulation) {
  switch (formulation) {
    case Formulation::iapws2017:
      return kIapwsRows;
    case Formulation::compare:
      return kCompareRows;
    case Formulation::legacy:
      break;
  }
  return kLegacyRows;
}

}  // namespace cli
