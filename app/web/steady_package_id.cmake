# cmake -DJS=numhop.js -DDATA=numhop.data -P steady_package_id.cmake
# Emscripten's file packager writes a random package_uuid into the program's JavaScript at
# every link. Nothing here reads it (it names an IndexedDB copy of the data, which the build
# does not ask for), but it would make every link of the same sources a new numhop.js: a new
# download for every player and a new cache for the service worker. It becomes a hash of the
# data it names instead.
file(READ ${JS} text)
file(SHA256 ${DATA} hash)
string(SUBSTRING ${hash} 0 8 a)
string(SUBSTRING ${hash} 8 4 b)
string(SUBSTRING ${hash} 12 4 c)
string(SUBSTRING ${hash} 16 4 d)
string(SUBSTRING ${hash} 20 12 e)
set(pattern "\"package_uuid\":\"[0-9a-f-]+\"")
if(NOT text MATCHES "${pattern}")
  message(FATAL_ERROR "page: ${JS} has no package_uuid to make steady")
endif()
string(REGEX REPLACE "${pattern}" "\"package_uuid\":\"${a}-${b}-${c}-${d}-${e}\"" steady "${text}")
if(NOT steady STREQUAL text)
  file(WRITE ${JS} "${steady}")
endif()
