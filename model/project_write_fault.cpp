/*
 * Keeps the last project write fault in one function-local static, replaced by writers and copied
 * by readers.
 */
#include "model/project_write_fault.h"

namespace model {
namespace {

ProjectWriteFault& Fault() {
  static ProjectWriteFault fault;
  return fault;
}

}  // namespace

ProjectWriteFault LastProjectWriteFault() { return Fault(); }
void KeepProjectWriteFault(ProjectWriteFault fault) { Fault() = std::move(fault); }

}  // namespace model
