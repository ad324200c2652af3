#include <cups/cups.h>

#include <memory>

#include "print/default_destination.h"
#include "print/failure.h"

namespace windload::print {

namespace {

struct DestinationFree {
  void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};

}  // namespace

// No name asks for the default; the library's own lookup is the one lp
// makes, so no rule of lp's is written again here.
std::string default_destination() {
  const std::unique_ptr<cups_dest_t, DestinationFree> destination(
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
  if (!destination) throw Failure(std::string("no default printer: ") + cupsLastErrorString());
  std::string name = destination->name;
  if (destination->instance) name += std::string("/") + destination->instance;
  return name;
}

}  // namespace windload::print
