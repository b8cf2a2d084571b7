// TEMPORARY: the unit tests' stand-ins for modules built on other branches,
// so the benchmarks link before those modules are merged. Delete this file
// together with tests/unit/entity/zz_pending_links.cpp.
#include "../unit/entity/zz_pending_links.cpp"
