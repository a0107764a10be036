#pragma once
// Test doubles of the platform services: they record what the user would have
// seen and answer from a script, without any window.

#include "core/registro_pantallas.h"
#include "core/servicios.h"

#include <QDialog>
#include <QPageRanges>
#include <QStringList>
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace velmora::prueba {

struct MensajeVisto {
    QString texto;
    Botones botones;
    Icono icono;
    QString titulo;
};

class MensajesPrueba : public ServicioMensajes {
public:
    std::vector<MensajeVisto> vistos;
    std::deque<Respuesta> respuestas; // answers in order; when empty: Aceptar / Si

    Respuesta mostrar(const QString& texto, Botones botones, Icono icono, const QString& titulo) override;
    QStringList textos() const;
    // The i-th message shown (from 0) and the last one. Asking for one never shown fails
    // the test and gives an empty message, so that the suite goes on with its next test.
    const MensajeVisto& visto(std::size_t i) const;
    const MensajeVisto& ultimo() const;
    void responder(std::initializer_list<Respuesta> r) { respuestas.insert(respuestas.end(), r); }
};

struct PantallaVista {
    QString clase;  // class name of the screen
    QString nombre; // objectName
    QString titulo; // window title
};

class ModalPrueba : public ServicioModal {
public:
    std::vector<PantallaVista> abiertas;
    // Run in place of the user for the screen opened; returns the result code.
    // Without a step the screen is loaded, activated and closed with Rejected.
    std::deque<std::function<int(QDialog&)>> pasos;

    int ejecutar(QDialog& pantalla) override;
    QStringList clases() const;
};

class DialogosPrueba : public ServicioDialogos {
public:
    std::deque<QString> ficheros; // answers of open/save/folder dialogs ("" = cancel)
    std::deque<std::optional<QColor>> colores;
    std::deque<std::optional<QFont>> fuentes;
    std::deque<std::optional<QString>> textos;
    QStringList preguntas; // titles of the dialogs asked

    QString abrir_fichero(QWidget*, const QString& titulo, const QString&, const QString&) override;
    QString guardar_fichero(QWidget*, const QString& titulo, const QString&, const QString&) override;
    QString elegir_carpeta(QWidget*, const QString& titulo, const QString&) override;
    std::optional<QColor> elegir_color(QWidget*, const QColor&) override;
    std::optional<QFont> elegir_fuente(QWidget*, const QFont&) override;
    std::optional<QString> pedir_texto(QWidget*, const QString& titulo, const QString&, const QString&) override;
};

class EscritorioPrueba : public ServicioEscritorio {
public:
    QStringList abiertos;
    QStringList procesador_textos;
    bool resultado = true;
    bool abrir(const QString& ruta) override
    {
        abiertos << ruta;
        return resultado;
    }
    bool abrir_en_procesador_textos(const QString& ruta) override
    {
        procesador_textos << ruta;
        return resultado;
    }
};

// While it lives, `abrir` stands in for the screen `nombre` in the registry (an
// empty one takes the screen away); then what was registered comes back.
class PantallaSustituta {
public:
    explicit PantallaSustituta(const QString& nombre, AbridorPantalla abrir = {});
    ~PantallaSustituta();
    PantallaSustituta(const PantallaSustituta&) = delete;
    PantallaSustituta& operator=(const PantallaSustituta&) = delete;
private:
    QString nombre_;
    AbridorPantalla anterior_;
};

// While it lives, the registry of screens is kept as it was when it was made: what
// a test registers (the program's own screens, stand-ins) goes with the test.
class RegistroGuardado {
public:
    RegistroGuardado();
    ~RegistroGuardado();
    RegistroGuardado(const RegistroGuardado&) = delete;
    RegistroGuardado& operator=(const RegistroGuardado&) = delete;
private:
    std::vector<std::pair<QString, AbridorPantalla>> guardado_;
};

// Closes every screen a test left open: the one-instance screens are destroyed,
// so that the next test starts without them.
void cerrar_pantallas_abiertas();

// Renders every print or preview into a PDF file in `carpeta` (impresion1.pdf, ...).
class ImpresionPrueba : public ServicioImpresion {
public:
    QString carpeta;
    QStringList pdfs;    // files written, in order
    QStringList titulos; // captions of the previews / print jobs
    std::vector<QPageLayout::Orientation> orientaciones;
    bool cancelar = false; // the user cancels the print dialog
    // What the user chose in the print dialog (also the one the preview's print
    // button opens): "Páginas desde ... a ..." (empty: all), copies and collation.
    QPageRanges paginas;
    int copias = 1;
    bool intercalar = false;

    std::vector<int> hojas; // the sheets each print dialog was told (0: not known)

    bool imprimir(QWidget*, const QString& titulo, const PintarPaginas& pintar, QPageLayout::Orientation orientacion,
                  int hojas) override;
    bool vista_previa(QWidget*, const QString& titulo, const PintarPaginas& pintar,
                      QPageLayout::Orientation orientacion) override;
private:
    bool pintar_pdf(const QString& titulo, const PintarPaginas& pintar, QPageLayout::Orientation o);
};

// Text of a PDF as pdftotext -layout gives it ("" when it cannot be read).
QString texto_pdf(const QString& ruta, bool disposicion = true);
int paginas_pdf(const QString& ruta);

} // namespace velmora::prueba
