#pragma once
// Shut-down: the close question, form_cerrando with its five steps, the two backup
// copies in the data folder's copia/ and the compaction in local mode.

class QWidget;

namespace velmora {

// Asks "¿Realmente desea cerrar el programa?"; false when the user cancels.
bool preguntar_cierre(QWidget* padre);
// Runs the five steps (connection closed, backups, compaction). Returns the exit code.
int cerrar_programa(QWidget* padre);

} // namespace velmora
