#pragma once
// Outside effects behind small interfaces, so that tests can replace them:
// message boxes, modal screens, file/colour/font/input dialogs, the desktop
// ("open" a file, folder or address, hand a document to the word processor)
// and printing. The real implementations are the defaults.

#include <QColor>
#include <QFont>
#include <QPrinter>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace velmora {

// SiNoPorDefectoNo: Yes and No with No as the default button (Enter answers No).
enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar, SiNoPorDefectoNo };
enum class Icono { Ninguno, Critico, Informacion, Pregunta, Exclamacion };
enum class Respuesta { Aceptar, Cancelar, Si, No };

class ServicioMensajes {
public:
    virtual ~ServicioMensajes() = default;
    virtual Respuesta mostrar(const QString& texto, Botones botones, Icono icono, const QString& titulo) = 0;
};

// The one message routine of the program (MsgBox), title "Velmora" unless given.
Respuesta mensaje(const QString& texto, Botones botones = Botones::Aceptar, Icono icono = Icono::Ninguno,
                  const QString& titulo = QStringLiteral("Velmora"));

class ServicioModal {
public:
    virtual ~ServicioModal() = default;
    virtual int ejecutar(QDialog& pantalla) = 0;
};

// Shows a screen modally (exec) through the seam; returns its result code.
int ejecutar_modal(QDialog& pantalla);

class ServicioDialogos {
public:
    virtual ~ServicioDialogos() = default;
    // Empty text when the user cancels.
    virtual QString abrir_fichero(QWidget* padre, const QString& titulo, const QString& carpeta,
                                  const QString& filtro) = 0;
    virtual QString guardar_fichero(QWidget* padre, const QString& titulo, const QString& ruta,
                                    const QString& filtro) = 0;
    virtual QString elegir_carpeta(QWidget* padre, const QString& titulo, const QString& carpeta) = 0;
    virtual std::optional<QColor> elegir_color(QWidget* padre, const QColor& inicial) = 0;
    virtual std::optional<QFont> elegir_fuente(QWidget* padre, const QFont& inicial) = 0;
    virtual std::optional<QString> pedir_texto(QWidget* padre, const QString& titulo, const QString& etiqueta,
                                               const QString& texto) = 0;
};
ServicioDialogos& dialogos();

class ServicioEscritorio {
public:
    virtual ~ServicioEscritorio() = default;
    // Opens a file, folder or web address with the desktop's default application.
    virtual bool abrir(const QString& ruta_o_direccion) = 0;
    // Hands a document to the word processor (LibreOffice Writer when installed,
    // else the desktop's default application).
    virtual bool abrir_en_procesador_textos(const QString& ruta) = 0;
};
ServicioEscritorio& escritorio();

// The sheets of a print of `total` sheets that the print dialog asked for, numbered
// from 0, in the order they go to the printer: its page range (every sheet when it
// gave none), last first when asked, and as many times over as the copies the printer
// does not make itself (whole sets in turn when collated, else each sheet repeated).
// Empty when the range holds none of them.
QVector<int> hojas_a_imprimir(const QPrinter& impresora, int total);
// hojas_a_imprimir for a painter: when the range asked for lies wholly past the
// document's last sheet, the user is told so (and none is printed).
QVector<int> hojas_pedidas(const QPrinter& impresora, int total);

// Paints pages on the printer it is given, honouring hojas_pedidas; returns false
// on failure.
using PintarPaginas = std::function<bool(QPrinter& impresora)>;

class ServicioImpresion {
public:
    virtual ~ServicioImpresion() = default;
    // Print dialog, then paint. False when the user cancels or painting fails.
    // `hojas`: the document's sheets, the last page the dialog's range can name
    // (0: not known before the dialog, whose paper may change them).
    virtual bool imprimir(QWidget* padre, const QString& titulo, const PintarPaginas& pintar,
                          QPageLayout::Orientation orientacion = QPageLayout::Portrait, int hojas = 0) = 0;
    // Modal print preview captioned `titulo`, from which the user prints or saves a PDF.
    virtual bool vista_previa(QWidget* padre, const QString& titulo, const PintarPaginas& pintar,
                              QPageLayout::Orientation orientacion = QPageLayout::Portrait) = 0;
};
ServicioImpresion& impresion();

// Replaces a service (tests); nullptr restores the real one.
void usar_servicio_mensajes(ServicioMensajes* s);
void usar_servicio_modal(ServicioModal* s);
void usar_servicio_dialogos(ServicioDialogos* s);
void usar_servicio_escritorio(ServicioEscritorio* s);
void usar_servicio_impresion(ServicioImpresion* s);
// How the real services run what may wait on the system (a printer set up: the print
// system's plugin loaded, the print server asked; a program looked for on the PATH and
// started, a file's existence checked): through `correr`, work beside the windows, which
// the application gives (core/aplicacion.h); without it, here.
void correr_aparte_en_servicios(void (*correr)(const std::function<void()>& trabajo));

} // namespace velmora
