#pragma once
// A test of what a process keeps for its whole life (the allocator's sliding
// thresholds, which the tests run before it may have moved) runs alone in a new
// process of its suite, so that it sees what a fresh program sees:
//   TEST_F(X, Y) { if (!en_proceso_propio()) return; ...the test... }
// So does a test that needs disks of its own, small enough to fill:
//   TEST_F(X, Y) { const QStringList discos = en_discos_pequenos({...}); if (discos.isEmpty()) return; ... }

#include <QList>
#include <QStringList>
#include <QtGlobal>

namespace velmora::prueba {

// In the suite's process: runs the suite again for the current test alone, reports
// its result here (a failure with the new process's output unless the test passed
// there) and gives false. In that new process: true, and the test runs.
bool en_proceso_propio();

// The same, the new process given a disk of its own for each of `bytes`: a file system
// in memory (tmpfs) of that size, mounted on a folder of its own in a user and mount
// namespace that only that process sees (`unshare -rm`, no root needed), so that every
// file written there takes from the same space, as on a real disk that fills. In the
// suite's process: "" (nothing), the test skipped with a message where the kernel
// refuses the namespace or the mount. In the new process: the folders, in the order of
// `bytes`.
QStringList en_discos_pequenos(const QList<qint64>& bytes);

} // namespace velmora::prueba
