# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE=<folder> -P CheckLicenceLines.cmake: fails when a code, script
# or build file has no licence line among its first three lines. Data files,
# fixtures and corpora carry none.
file(GLOB_RECURSE files RELATIVE ${SOURCE}
     ${SOURCE}/*.cpp ${SOURCE}/*.h ${SOURCE}/*.inl ${SOURCE}/*.py ${SOURCE}/*.sh
     ${SOURCE}/*.cmake ${SOURCE}/CMakeLists.txt)
list(APPEND files dev.sh .ci/run)
# Build folders and the repository's own records are not sources.
list(FILTER files EXCLUDE REGEX "(^|/)(build[^/]*|\\.git)/")
set(missing)
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE}/${file} head LIMIT_COUNT 3)
  string(FIND "${head}" "SPDX-License-Identifier: GPL-3.0-or-later" at)
  if(at EQUAL -1)
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " listed)
  message(FATAL_ERROR "These files have no licence line at the top:\n  ${listed}")
endif()
list(LENGTH files count)
message(STATUS "${count} files carry the licence line")
