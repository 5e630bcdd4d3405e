#include "cli/failure_cause.h"

#include "cli/iapws_failures.h"
#include "cli/legacy_failures.h"
#include "console/guard.h"
#include "iapws/error.h"

namespace cli {

std::string failure_cause(const std::exception& error, const TableRequest& request,
                          std::optional<std::int32_t> I) {
  if (const auto* fatal = dynamic_cast<const console::FatalError*>(&error))
    return legacy_failure_cause(*fatal, request, I);
  if (const auto* iapws = dynamic_cast<const formulation2017::Error*>(&error))
    return iapws_failure_cause(*iapws, request, I);
  return std::string("stops the table: ") + error.what();
}

}  // namespace cli
