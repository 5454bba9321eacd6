#pragma once

#include <QString>

// --help and --version: answered before anything else starts (no display needed), exit status 0.
enum class InfoRequest { None, Help, Version };

// The first --help or --version among the arguments, if any.
InfoRequest FindInfoRequest(int argc, char** argv);

// What `program` ("tablescope", "tablescope-window") prints for `request`.
QString InfoText(InfoRequest request, const QString& program);
