#include "print/default_destination.h"
#include "print/failure.h"

namespace windload::print {

// A build without the CUPS library cannot ask for a destination.
std::string default_destination() {
  throw Failure("no default printer: this windload-pdf was built without the CUPS library");
}

}  // namespace windload::print
