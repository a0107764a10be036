/*
 * Stands in for what a user would see and answer: requests are noted in public lists, and replies
 * come off the front of queues the test fills beforehand, with a fixed reply once a queue is
 * empty. Screens are really shown, but one scripted step takes the place of their modal loop.
 * Print jobs are painted into numbered PDF files, which pdftotext and pdfinfo can read back. Two
 * guards copy openers out of the screen registry and put them back when destroyed, so nested ones
 * must end in reverse order.
 */
#include "support/dobles.h"

#include "core/pantalla.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>

namespace velmora::prueba {

Respuesta MensajesPrueba::mostrar(const QString& texto, Botones botones, Icono icono, const QString& titulo)
{
    vistos.push_back({texto, botones, icono, titulo});
    // A queued answer is given whatever buttons were shown, so the queue must follow the order in
    // which the program asks.
    if (!respuestas.empty()) {
        const Respuesta r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    // Even a question whose default button is No gets Si; a test of the other path has to queue
    // its answer.
    return botones == Botones::SiNo || botones == Botones::SiNoCancelar || botones == Botones::SiNoPorDefectoNo
               ? Respuesta::Si
               : Respuesta::Aceptar;
}

QStringList MensajesPrueba::textos() const
{
    QStringList r;
    for (const auto& m : vistos) r << m.texto;
    return r;
}

const MensajeVisto& MensajesPrueba::visto(std::size_t i) const
{
    // Static, because a reference to it is returned and must outlive the call.
    static const MensajeVisto ninguno{};
    if (i < vistos.size()) return vistos[i];
    ADD_FAILURE() << "message " << i + 1 << " was never shown (" << vistos.size() << " shown)";
    return ninguno;
}

// With nothing shown, index 0 is asked for so that visto reports the failure; size() - 1 would
// wrap round to a huge number.
const MensajeVisto& MensajesPrueba::ultimo() const { return visto(vistos.empty() ? 0 : vistos.size() - 1); }

int ModalPrueba::ejecutar(QDialog& pantalla)
{
    // Noted before show(), so a title set while loading is missing here, and a screen opened from
    // this one is listed after it. A class a::B is noted as B.
    abiertas.push_back({QString::fromLatin1(pantalla.metaObject()->className()).section(QStringLiteral("::"), -1),
                        pantalla.objectName(), pantalla.windowTitle()});
    // As exec: the window is shown (a screen loads and activates then); a
    // delete-on-close window is not deleted when it hides or closes inside the
    // loop, but once the loop ends, whichever way it ended.
    const bool borrar = pantalla.testAttribute(Qt::WA_DeleteOnClose);
    pantalla.setAttribute(Qt::WA_DeleteOnClose, false);
    // Becomes null if the events or the step delete the screen, which is then not touched again.
    const QPointer<QDialog> viva(&pantalla);
    pantalla.show();
    // What the loop does before the user acts: the work the screen left for it.
    QCoreApplication::processEvents();
    int r = QDialog::Rejected;
    if (viva && !pasos.empty()) {
        // The step leaves the queue before it runs, since it may open another screen that takes
        // the next one.
        auto paso = pasos.front();
        pasos.pop_front();
        r = paso(pantalla);
    }
    if (!viva) return QDialog::Rejected;
    // A screen the step left open is left by the user with the step's result.
    if (viva->isVisible()) viva->done(r);
    // A screen that closed itself keeps its own result: after accept() this is 1, even if the step
    // returned 0.
    const int resultado = viva->result();
    if (borrar) delete viva.data();
    return resultado;
}

// The current opener is copied before the body replaces it; an empty copy means there was none,
// and the destructor then removes the name.
PantallaSustituta::PantallaSustituta(const QString& nombre, AbridorPantalla abrir)
    : nombre_(nombre), anterior_(abridor_pantalla(nombre))
{
    if (abrir) registrar_pantalla(nombre_, std::move(abrir));
    else quitar_pantalla(nombre_);
}

PantallaSustituta::~PantallaSustituta()
{
    if (anterior_) registrar_pantalla(nombre_, anterior_);
    else quitar_pantalla(nombre_);
}

RegistroGuardado::RegistroGuardado()
{
    for (const QString& nombre : pantallas_registradas()) guardado_.emplace_back(nombre, abridor_pantalla(nombre));
}

RegistroGuardado::~RegistroGuardado()
{
    // Everything registered now goes first, or names added since the copy would remain.
    for (const QString& nombre : pantallas_registradas()) quitar_pantalla(nombre);
    for (const auto& [nombre, abrir] : guardado_) registrar_pantalla(nombre, abrir);
}

void cerrar_pantallas_abiertas()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!qobject_cast<Pantalla*>(w)) continue;
        // A picker is kept between openings; between tests it goes too.
        if (w->testAttribute(Qt::WA_DeleteOnClose) || w->property("velmora_selector").toBool()) w->deleteLater();
        else w->hide();
    }
    // deleteLater() only posts an event; sending it here destroys the screens before returning,
    // with no event loop needed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList ModalPrueba::clases() const
{
    QStringList r;
    for (const auto& a : abiertas) r << a.clase;
    return r;
}

namespace {
template <class T>
T tomar(std::deque<T>& cola, T defecto)
{
    if (cola.empty()) return defecto;
    T v = cola.front();
    cola.pop_front();
    return v;
}
} // namespace

// The open, save and folder dialogs share the one queue `ficheros`, so their answers must be
// queued in the order asked.
QString DialogosPrueba::abrir_fichero(QWidget*, const QString& titulo, const QString&, const QString&)
{
    preguntas << titulo;
    return tomar(ficheros, QString());
}
QString DialogosPrueba::guardar_fichero(QWidget*, const QString& titulo, const QString&, const QString&)
{
    preguntas << titulo;
    return tomar(ficheros, QString());
}
QString DialogosPrueba::elegir_carpeta(QWidget*, const QString& titulo, const QString&)
{
    preguntas << titulo;
    return tomar(ficheros, QString());
}
std::optional<QColor> DialogosPrueba::elegir_color(QWidget*, const QColor&)
{
    return tomar(colores, std::optional<QColor>());
}
std::optional<QFont> DialogosPrueba::elegir_fuente(QWidget*, const QFont&)
{
    return tomar(fuentes, std::optional<QFont>());
}
std::optional<QString> DialogosPrueba::pedir_texto(QWidget*, const QString& titulo, const QString&, const QString&)
{
    preguntas << titulo;
    return tomar(textos, std::optional<QString>());
}

bool ImpresionPrueba::pintar_pdf(const QString& titulo, const PintarPaginas& pintar, QPageLayout::Orientation o)
{
    titulos << titulo;
    orientaciones.push_back(o);
    // Numbered from the files already listed: with two in `pdfs` this is impresion3.pdf.
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("impresion%1.pdf").arg(pdfs.size() + 1));
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(ruta);
    impresora.setDocName(titulo);
    impresora.setPageOrientation(o);
    // The range is only a setting for the painting code to read; QPrinter does not drop pages by
    // itself.
    if (!paginas.isEmpty()) {
        impresora.setPrintRange(QPrinter::PageRange);
        impresora.setPageRanges(paginas);
    }
    impresora.setCopyCount(copias);
    impresora.setCollateCopies(intercalar);
    const bool ok = pintar(impresora);
    // Listed even when painting fails, so the next job gets a new name.
    pdfs << ruta;
    return ok;
}

bool ImpresionPrueba::imprimir(QWidget*, const QString& titulo, const PintarPaginas& pintar, QPageLayout::Orientation o,
                               int n)
{
    // Noted before the cancel check: a cancelled job leaves its sheet count but no title and no
    // PDF.
    hojas.push_back(n);
    if (cancelar) return false;
    return pintar_pdf(titulo, pintar, o);
}

bool ImpresionPrueba::vista_previa(QWidget*, const QString& titulo, const PintarPaginas& pintar,
                                   QPageLayout::Orientation o)
{
    return pintar_pdf(titulo, pintar, o);
}

QString texto_pdf(const QString& ruta, bool disposicion)
{
    QProcess p;
    QStringList args;
    if (disposicion) args << QStringLiteral("-layout");
    args << ruta << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    // Also false when pdftotext cannot be started, not just after 30 s.
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int paginas_pdf(const QString& ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {ruta});
    if (!p.waitForFinished(30000)) return -1;
    // The label is six characters long, so "Pages:   3" gives 3.
    for (const QString& linea : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (linea.startsWith(QLatin1String("Pages:"))) return linea.mid(6).trimmed().toInt();
    return -1;
}

} // namespace velmora::prueba
