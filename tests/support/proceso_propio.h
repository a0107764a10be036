#pragma once
// A test of what a process keeps for its whole life (the allocator's sliding
// thresholds, which the tests run before it may have moved) runs alone in a new
// process of its suite, so that it sees what a fresh program sees:
//   TEST_F(X, Y) { if (!en_proceso_propio()) return; ...the test... }

namespace velmora::prueba {

// In the suite's process: runs the suite again for the current test alone, reports
// its result here (a failure with the new process's output unless the test passed
// there) and gives false. In that new process: true, and the test runs.
bool en_proceso_propio();

} // namespace velmora::prueba
