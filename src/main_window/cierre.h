#pragma once
// Shut-down: the close question, form_cerrando with its five steps, the two backup
// copies in the data folder's copia/ and the compaction in local mode.

#include "core/pantalla.h"

#include <QDate>
#include <QString>

class QLabel;
class QProgressBar;
class QWidget;

namespace velmora {

// Asks "¿Realmente desea cerrar el programa?"; false when the user cancels.
bool preguntar_cierre(QWidget* padre);
// Runs the five steps (connection closed, backups, compaction). Returns the exit
// code: 0, or 1 after a failed backup (the user has been told). A database that
// cannot be written is neither copied nor compacted; one message says so.
int cerrar_programa(QWidget* padre);
// What makes each copy of the close (copiar_base_datos, data/copias.h). A test puts its
// own here to end a copy in a way no disk or database can (an error of another kind).
extern void (*g_copia_al_cerrar)(const QString& origen, const QString& destino);
// Compacts the local database in place (closing the shared connection first),
// under the exclusive lock; while another program holds the database it is left
// for the next close, quietly. A failure shows the two compaction messages and
// leaves the database as it was.
void Compactar();

// Folder name of the day's copy: "lun", "mar", "mié", "jue", "vie", "sáb", "dom".
QString dia_abreviado(const QDate& fecha);

// The progress window of the shut-down.
class form_cerrando : public Pantalla {
    Q_OBJECT
public:
    explicit form_cerrando(QWidget* padre = nullptr);
    ~form_cerrando() override;

    QLabel* Label_Cerrar = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // Caption and bar value of a step; repaints and processes pending events twice.
    void paso(const QString& texto, int valor);

protected:
    void cargar() override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void iniciar_progreso();
    QWidget* principal_ = nullptr;
    bool cursor_ = false;
};

} // namespace velmora
