#pragma once
// Installation and update of the database from the template beside the program,
// with the Actualizar screen.

#include "core/pantalla.h"

#include "data/copias.h"

#include <QDateTime>
#include <QString>
#include <functional>

class QLabel;
class QTimer;

namespace velmora {

// True when a template (g_rutas.ruta_base_nueva) stands beside the program.
bool hay_plantilla_nueva();
// Shows Actualizar modally and installs or updates. Returns false when the program
// must end (the user has already been told why). A template built from the same
// schema as the live database is removed quietly, without the screen. A template
// of a newer schema than the program's is left unused with a message (a first
// installation then builds the database from the program's own schema).
bool ejecutar_actualizar();

// --- the work of Actualizar, without the screen ----------------------------------

enum class PasoInstalacion { Instalando, Actualizando };
enum class ResultadoInstalacion { Instalada, Actualizada, Fallida };

// When database/ is missing: creates it, moves the template in and writes
// inicio.conf. Otherwise: writes inicio.conf and brings the live database to the
// template's schema in place (actualizar_base). `aviso` is told which road is
// taken (for the screen's captions). A failure shows its message; the live
// database and the template are then left as they were.
ResultadoInstalacion instalar_o_actualizar(const std::function<void(PasoInstalacion)>& aviso = {});

// True when the template needs no update: built from the same schema as the live
// database (a rebuild of the program), or from an older one (a database is never
// taken backwards). The template is then removed.
bool descartar_plantilla_sin_cambios();

// Brings the database `ruta` to the schema of `plantilla` under the exclusive
// lock, after a dated copy in `carpeta_copias` (created when missing), then
// compacts it (unless another program holds it), on a worker beside the windows: under
// the loading window titled `titulo_espera`, or with none under the caller's own window.
// Tells the user of tables and columns holding data that the new schema leaves out.
// False, with the database unchanged and the user told, when it cannot be done.
bool actualizar_base(const QString& ruta, const QString& plantilla, const QString& carpeta_copias,
                     const QString& titulo_espera = QString());

// Name of the dated copy of an update in `carpeta`: velmora<dd-mm-yyyy>.db, or
// velmora<dd-mm-yyyy>-<hhmmss>.db when that one exists (an earlier update of the
// same day), never the name of an existing file.
QString nombre_copia_fechada(const QString& carpeta, const QDateTime& ahora);

// Removes what a program killed half-way left in the program folder: the
// database/ files of an installation copy (velmora.db.nuevo) and of a
// compaction (DBT_<mmss>.db), with their journals, and the temporary files of backup
// copies in copia/ (velmora….db.<pid>-<n>.tmp) that nobody has written for ten minutes (in network mode also
// in the shared folder's copia/, where other workstations may be copying now).
void quitar_restos();

// The schema this program was built with (db/schema.sql) and its version.
QByteArray esquema_programa();
VersionEsquema version_programa();

// After the shared connection has opened: a database of an older schema is
// brought to the program's (shared or local, data kept, dated copy in the data
// folder's copia/); a newer one is refused, so an older workstation never takes
// it backwards. False when the program must end (the user has been told); the
// connection is then closed.
bool comprobar_version_base_datos();

// The line of inicio.conf, with its quotes.
QString texto_inicio_conf();

class Actualizar : public Pantalla {
    Q_OBJECT
public:
    explicit Actualizar(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QLabel* Label_Tabla = nullptr;
    QTimer* Timer1 = nullptr;
    QString creada; // "1" when this run installed the database

    ResultadoInstalacion resultado() const { return resultado_; }

protected:
    void activar() override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Timer1_Timer();
    void trabajar();
    int contador_ = 0;
    bool hecho_ = false;
    ResultadoInstalacion resultado_ = ResultadoInstalacion::Fallida;
};

} // namespace velmora
