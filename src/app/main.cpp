#include "core/aplicacion.h"
#include "core/registro_paradas.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "data/memoria_programa.h"
#include "main_window/arranque.h"
#include "main_window/principal.h"

#include <QApplication>
#include <cstdio>

namespace {

// VELMORA_RESPUESTA_AUTOMATICA=aceptar|si|no|cancelar: every message is written to
// standard error and answered at once, so that a script can drive the program.
class RespuestaAutomatica : public velmora::ServicioMensajes {
public:
    explicit RespuestaAutomatica(velmora::Respuesta r) : respuesta(r) {}
    velmora::Respuesta mostrar(const QString& texto, velmora::Botones, velmora::Icono, const QString& titulo) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(texto));
        return respuesta;
    }
private:
    velmora::Respuesta respuesta;
};

velmora::Respuesta respuesta_pedida(const QByteArray& valor)
{
    const QByteArray v = valor.toLower();
    if (v == "si") return velmora::Respuesta::Si;
    if (v == "no") return velmora::Respuesta::No;
    if (v == "cancelar") return velmora::Respuesta::Cancelar;
    return velmora::Respuesta::Aceptar;
}

int ejecutar(velmora::Aplicacion& app)
{
    velmora::Principal principal;
    if (!principal.iniciar()) return 1;
    principal.mostrar();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // First, before anything allocates much: the allocator keeps the PDF writer's
    // sheet buffers between sheets instead of faulting them in again on every sheet
    // (memoria_programa.h). Set here once, it never changes while the program runs.
    velmora::ajustar_memoria_programa();
    // An exception a handler lets through is shown and logged; the program stays open.
    velmora::Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // Ties the windows to packaging/velmora.desktop (its icon and name in the desktop's lists).
    QGuiApplication::setDesktopFileName(QStringLiteral("velmora"));
    // The main window's closing ends the program with the shut-down's code.
    QApplication::setQuitOnLastWindowClosed(false);
    velmora::preparar_aplicacion();
    // VELMORA_REGISTRO_PARADAS=<ms>: every stand-still of the windows over <ms> is logged.
    velmora::registrar_paradas_segun_entorno();
    // VELMORA_VIGILAR_DISCO=1: every access of the disk made on the windows' thread is logged.
    velmora::vigilar_disco_segun_entorno();
    velmora::arranque::preparar_rutas(QCoreApplication::applicationDirPath());

    const QByteArray automatica = qgetenv("VELMORA_RESPUESTA_AUTOMATICA");
    RespuestaAutomatica respuesta(respuesta_pedida(automatica));
    if (!automatica.isEmpty()) velmora::usar_servicio_mensajes(&respuesta);

    const int codigo = ejecutar(app);
    // Closed while Qt SQL still runs, on every road out.
    velmora::conexion().cerrar();
    velmora::usar_servicio_mensajes(nullptr);
    return codigo;
}
