// The two Word receipt merges as the receipt screens call them: progress on the
// caller's bar, the hourglass, the messages, and the document handed to the word processor.

#include "contracts/contratos_servicios.h"
#include "contracts/recibos_word.h"
#include "core/lectura_aparte.h"
#include "core/paginas_html.h"
#include "core/pantalla_retenida.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"

#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <functional>
#include <optional>

namespace velmora {

namespace {

const QString ERROR = QStringLiteral("Ocurrió un Error ");

void sin_plantilla()
{
    mensaje(QStringLiteral("La plantilla no existe. Puede que haya sido eliminada."), Botones::Aceptar, Icono::Critico);
}

// The merge's wait: its screen greyed (EsperaPagina) from before the window system
// first runs, the hourglass, and the caller's bar. A click that reached the screen
// before it was greyed (the second of a double click) would print again inside this print.
class Progreso {
public:
    Progreso(QProgressBar* barra, QWidget* pantalla) : barra_(barra), pantalla_(pantalla) {}
    ~Progreso() { soltar(); }
    // The screen and the pointer back to normal.
    void soltar()
    {
        espera_.reset();
        if (reloj_) QApplication::restoreOverrideCursor();
        reloj_ = false;
    }
    void empezar()
    {
        espera_.emplace(pantalla_);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        reloj_ = true;
        if (barra_) {
            barra_->setMaximum(100);
            barra_->show();
        }
        poner(1);
    }
    void poner(int valor)
    {
        if (barra_) barra_->setValue(valor);
        atender_sin_entrada();
    }
    void terminar()
    {
        poner(100);
        soltar();
        if (barra_) barra_->hide();
    }

private:
    QProgressBar* barra_;
    QWidget* pantalla_;
    std::optional<EsperaPagina> espera_;
    bool reloj_ = false;
};

// A failure ends the merge: the bar stays where it was, the hourglass goes.
bool fallo(Progreso& p, const QString& descripcion)
{
    p.soltar();
    mensaje(ERROR + descripcion, Botones::Aceptar, Icono::Ninguno);
    return false;
}

bool combinar_y_mostrar(const QString& plantilla, const std::function<ValoresWord()>& leer_valores, QProgressBar* barra)
{
    if (leer_aparte([&plantilla] { return ruta_plantilla_listada(plantilla); }).isEmpty()) {
        sin_plantilla();
        return false;
    }
    QWidget* pantalla = barra ? barra->window() : QApplication::activeWindow();
    Progreso p(barra, pantalla);
    p.empezar(); // a template in Word's own format takes a moment to convert
    QString fuente;
    const ReciboWord leida = leer_plantilla_word(plantilla, &fuente, pantalla);
    if (leida.estado != ReciboWord::Escrito) {
        p.soltar();
        if (barra) barra->hide();
        if (leida.estado == ReciboWord::NoRtf)
            mensaje(QStringLiteral("La plantilla \"%1\" no está guardada en formato RTF y no se puede rellenar. Ábrala "
                                   "en el procesador de textos, guárdela como \"Formato de texto enriquecido (RTF)\" "
                                   "con el mismo nombre y vuelva a imprimir el recibo.")
                        .arg(QDir::toNativeSeparators(leida.ruta)),
                    Botones::Aceptar, Icono::Critico);
        else if (leida.estado == ReciboWord::SinPlantilla) sin_plantilla();
        else mensaje(ERROR + leida.error, Botones::Aceptar, Icono::Ninguno);
        return false;
    }
    p.poner(10);
    p.poner(20);
    p.poner(40);
    p.poner(50);
    ValoresWord valores;
    try {
        // The receipt's values are read beside the windows, and the document written there.
        valores = leer_aparte(leer_valores);
    } catch (const ErrorBD& e) {
        return fallo(p, e.descripcion());
    }
    if (!valores.isEmpty()) {
        p.poner(60);
        p.poner(70);
        p.poner(80);
    }
    const QString rtf = combinar_recibo_word(fuente, valores);
    p.poner(90);
    const ReciboWord escrita = guardar_aparte([&rtf] { return escribir_temp_doc(rtf); });
    if (escrita.estado == ReciboWord::EnUso)
        return fallo(p, QStringLiteral("El documento %1 está abierto en el procesador de textos; ciérrelo y vuelva a "
                                       "intentarlo.")
                            .arg(QDir::toNativeSeparators(escrita.ruta)));
    if (escrita.estado != ReciboWord::Escrito)
        return fallo(p, QStringLiteral("No se ha podido escribir el documento %1: %2")
                            .arg(QDir::toNativeSeparators(escrita.ruta), escrita.error));
    if (!escritorio().abrir_en_procesador_textos(escrita.ruta))
        return fallo(p, QStringLiteral("No se ha podido abrir el documento ") + QDir::toNativeSeparators(escrita.ruta));
    p.terminar();
    return true;
}

} // namespace

bool crear_recibo_word(const QString& plantilla, qint64 id_recibo, qint64 id_casa, qint64 id_cliente,
                       QProgressBar* barra)
{
    return combinar_y_mostrar(
        plantilla, [&] { return valores_recibo_cliente(id_recibo, id_casa, id_cliente); }, barra);
}

bool crear_recibo_propietario_word(const QString& plantilla, qint64 id_pago, qint64 id_casa, QProgressBar* barra)
{
    return combinar_y_mostrar(
        plantilla, [&] { return valores_recibo_propietario(id_pago, id_casa); }, barra);
}

} // namespace velmora
