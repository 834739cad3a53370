// The commands of pelvar-server. Each throws what it has to complain about; main.cpp lists them.
#pragma once

#include "server/command/arguments.h"

namespace pelvar::server {

void initCommand(const Arguments& arguments);
void demoCommand(const Arguments& arguments);
void userCommand(const Arguments& arguments);
void secretCommand(const Arguments& arguments);
void serveCommand(const Arguments& arguments);

// Writes a line to the standard output, at once.
void say(const QString& line);

}  // namespace pelvar::server
