cmake_minimum_required(VERSION 3.25)
# The layer rule on a small tree: a file of `core` that includes `access` is reported unless
# `core` links `access`; its own folder, other roots and system headers never are.
include(${CMAKE_CURRENT_LIST_DIR}/../LayerRules.cmake)

set(root "${CMAKE_CURRENT_BINARY_DIR}/layer-rules-tree")
file(REMOVE_RECURSE "${root}")
file(WRITE "${root}/access/sql/Dialect.h" "")
file(WRITE "${root}/access/Engine.h" "")
file(WRITE "${root}/core/Row.h" "")
file(WRITE "${root}/core/Row.cpp" [[
#include "core/Row.h"
#include "access/Engine.h"
  #  include "access/sql/Dialect.h"
#include "elsewhere/Other.h"
#include <QtCore/QString>
// #include is only a word here: "access/Engine.h"
]])

function(expect folder allowed expected)
    ts_layer_violations(found ROOT "${root}" FOLDER ${folder} ALLOWED ${allowed} FILES "${root}/core/Row.cpp")
    list(TRANSFORM found REPLACE ".*: " "")
    if(NOT "${found}" STREQUAL "${expected}")
        message(FATAL_ERROR "${folder} linking [${allowed}]: reported [${found}], expected [${expected}]")
    endif()
endfunction()

expect(core "" "access/Engine.h;access/sql/Dialect.h")
expect(core "access" "access/sql/Dialect.h")
expect(core "access;access/sql" "")
message(STATUS "layer rules: all cases hold")
