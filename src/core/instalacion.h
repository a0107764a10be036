#pragma once
// Installation and update of the database from the template beside the program,
// with the Actualizar screen.

#include "core/pantalla.h"

#include <QString>
#include <functional>

class QLabel;
class QTimer;

namespace velmora {

// True when a template (g.ruta_base_nueva) stands beside the program.
bool hay_plantilla_nueva();
// Shows Actualizar modally and installs or updates. Returns false when the program
// must end (the user has already been told why). A template built from the same
// schema as the live database is removed quietly, without the screen.
bool ejecutar_actualizar();

// --- the work of Actualizar, without the screen ----------------------------------

enum class PasoInstalacion { Instalando, Actualizando };
enum class ResultadoInstalacion { Instalada, Actualizada, Fallida };

// When database/ is missing: creates it, moves the template in and writes
// inicio.conf. Otherwise: writes inicio.conf, backs the live database up as
// copia/velmora<dd-mm-yyyy>.db in the program folder, carries its rows into a copy
// of the template and puts that copy in its place. `aviso` is told which road is
// taken (for the screen's captions). A failure shows its message; the live
// database and the template are then left as they were.
ResultadoInstalacion instalar_o_actualizar(const std::function<void(PasoInstalacion)>& aviso = {});

// True when the template was built from the same schema as the live database
// (same user_version): a rebuild of the program, nothing to update. The template
// is then removed.
bool descartar_plantilla_sin_cambios();

// The line of inicio.conf, with its quotes.
QString texto_inicio_conf();

class Actualizar : public Pantalla {
    Q_OBJECT
public:
    explicit Actualizar(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QLabel* Label_Tabla = nullptr;
    QTimer* Timer1 = nullptr;
    QString creada;                          // "1" when this run installed the database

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
