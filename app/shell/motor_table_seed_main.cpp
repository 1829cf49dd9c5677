// Writes the motor databases a fresh installation ships into a folder: "mottab.txt" and "esmottab.txt" with the
// built-in motor rows. A table that exists already is the user's own and stays as it is.
#include <cstdio>
#include <string>

#include "model/data_set.h"
#include "model/motor_table.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/command_line.h"
#include "platform/sys/file_system.h"

int main(int argc, char** argv) {
  const platform::sys::ProgramArguments arguments = platform::sys::ProgramArgumentsOf(argc, argv);
  if (arguments.texts.size() != 1) {
    std::fprintf(stderr, "usage: motor-table-seed FOLDER\n");
    return 2;
  }
  if (!arguments.refused.empty()) {
    std::fprintf(stderr, "motor-table-seed: %s: the name holds characters that cannot be used here.\n",
                 arguments.refused.c_str());
    return 2;
  }
  model::InitDataSet(0);
  for (const std::uint8_t layout : {model::kMotorLayoutAsync, model::kMotorLayoutServo}) {
    const std::string path = arguments.texts.front() + "/" + model::MotorTableFileName(layout);
    if (platform::sys::PathExists(path)) continue;
    if (const std::error_code failed = platform::sys::WriteFileAtomically(path, model::MotorTableSeedText(layout, 0))) {
      std::fprintf(stderr, "motor-table-seed: %s: %s\n", argv[1], failed.message().c_str());
      return 1;
    }
  }
  return 0;
}
