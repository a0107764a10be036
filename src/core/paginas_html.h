#pragma once
// The two page styles of the program's printable pages, written to visor.html in
// the program folder (UTF-8, with a charset declaration) and shown in Visor.
// Every value taken from data must pass through escapar_html before it is placed
// in a page; the builders escape titles, headers and cells they are given as text.

#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

namespace velmora {

// Style A: list and card pages (logo block, title bar, bordered data table).
struct PaginaEstiloA {
    QString titulo;
    QStringList cabeceras;
    QVector<QStringList> filas;          // plain texts (escaped by the builder)
    QString logo;                        // full path of logotipo.jpg ("" = program folder's)
    bool alt_logo = true;                // the alt text of the logo image
    bool cerrada = false;                // ends with </body></html>
    QString color_texto;                 // "" = leer_color_letra_datos()
};
QString pagina_estilo_a(const PaginaEstiloA& p);
// Pieces 1 to 3 only (logo block and title bar), for pages with sections of their own.
QString cabecera_estilo_a(const PaginaEstiloA& p);

// Style B: dated and day pages (logo block, title bar, spacer, framed table).
struct ColumnaB {
    QString cabecera;
    int ancho = 0;                       // percent
};
struct PaginaEstiloB {
    QString titulo;
    QVector<ColumnaB> columnas;
    QStringList filas_html;              // whole "<tr>...</tr>" rows, built with escapar_html
    QString logo;                        // full path of the logo ("" = ruta_datos("logotipo.jpg"))
    bool fechada = false;                // logo block with today's long date
    QString alt_logo;                    // "" = the style's default alt text
    QString color_texto;                 // "" = leer_color_letra_datos()
};
QString pagina_estilo_b(const PaginaEstiloB& p);

// Writes visor.html in the program folder (replacing it). Throws ErrorBD on failure.
void escribir_visor(const QString& html);
// Shows Visor (modal) on the program folder's visor.html.
void mostrar_visor(QWidget* padre = nullptr);

} // namespace velmora
