#pragma once
// Waits: form_cargando, the modeless progress window of long fills, and the
// hourglass pointer (CursorEspera).
//   g_comun.total_registros = QString::number(n);  mostrar_cargando();
//   for each row: avanzar_cargando(); ...
//   cerrar_cargando();

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;

namespace velmora {

// Shows the window over the active window (its owner while it lives), raised and active;
// raised again each time another window of the program is activated, and every moment
// while the program is in use (a click on the waiting screen or on the main window, on
// its body or its title bar, makes a window manager raise that window over it), so that
// it stays in sight for the whole wait. A box or a menu opened meanwhile stays over it.
void mostrar_cargando(const QString& titulo = QString()); // "" keeps "Cargando Datos ..."
// The bar's end once the total is known (g_comun.total_registros too): a count read
// beside the windows while the window was being shown (LecturaAdelantada).
void poner_total_cargando(qint64 total);
void avanzar_cargando();          // +1 while the maximum allows
void avanzar_cargando(int pasos); // +pasos, up to the maximum
// Closes the window; when active, it hands the activation back to its owner. What the
// user clicked or typed while it showed goes to no one (descartar_entrada_retenida).
void cerrar_cargando();
bool cargando_visible();
// For any window shown before work that runs without the event loop (this one, the
// shut-down's): waits, handling no user input, until the window system has put it on
// screen (at most `maximo_ms`), then paints it, so that it and the pointer read while
// the work runs.
void esperar_en_pantalla(QWidget* ventana, int maximo_ms = 500);
// During a long fill in this thread: lets the window system run, taking no user input,
// once a few hundredths of a second have passed since it last ran here, so that the
// loading window and the screens behind it repaint and answer the window manager.
void atender_ventanas();
// Ends a wait whose event processing took no user input: the clicks, keys, shortcuts,
// wheel turns and close boxes held meanwhile go to no one (under a PantallaRetenida,
// core/pantalla_retenida.h), or the second click of a double click on the button that
// started the wait would start it again once the wait is over.
void descartar_entrada_retenida();
int valor_cargando();
int maximo_cargando();

// The window itself: one instance, created by mostrar_cargando (which runs its
// load steps with the current g_comun.total_registros) and destroyed by cerrar_cargando.
class form_cargando : public QDialog {
    Q_OBJECT
public:
    explicit form_cargando(QWidget* padre = nullptr);

    QLabel* Label_Cargando = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};
// The window while it exists, else nullptr.
form_cargando* ventana_cargando();

// The hourglass pointer from construction until terminar() or destruction.
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
    void terminar();

private:
    bool activo_ = true;
};

} // namespace velmora
