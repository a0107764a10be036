#pragma once
// The receipts grid of the remittance screens: a mark per row (to send, not to
// send, or none on the empty row), a flagged account, and the hand-entry panel's checks.

#include "core/cajas.h"
#include "core/lista.h"
#include "core/paginas_html.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>
#include <utility>

class QProgressBar;
class QFrame;
class QPushButton;
class QToolButton;
class QWidget;

namespace velmora {

enum class Marca { Ninguna, Si, No };

// Empties the grid and leaves one empty row under the given columns (all texts); the
// column `importe` is widened to show the largest amount whole. A header click sorts
// and stripes columns 0..`ultima`.
void configurar_grid_remesa(GridLista* grid, const QVector<ColumnaLista>& columnas, int importe, int ultima);
// Fills the grid with the receipts of `mes` and `anio` (remesas_datos.h), read beside
// the windows: each row marked to be sent unless `cuenta` says its account cannot be
// (`cuenta` gives the account the grid shows, from the stored one, and whether it can
// be sent) or its amount is not over 0,00. Gives the receipts left out for want of a
// DNI, or nothing when the read failed (told to the user, the grid left with its empty row).
std::optional<int> llenar_grid_remesa(GridLista* grid, const QString& mes, const QString& anio,
                                      const std::function<std::pair<QString, bool>(const QString&)>& cuenta);
void poner_marca(GridLista* grid, int fila, Marca marca);
Marca marca(const GridLista* grid, int fila);
QString texto_celda(const GridLista* grid, int fila, int columna);
void poner_texto(GridLista* grid, int fila, int columna, const QString& texto);
// The row the next receipt fills: the empty starting row, or a new last row.
int fila_nueva(GridLista* grid);
// Shows the account in color_borrar (it cannot be sent) or plain.
void marcar_cuenta(GridLista* grid, int fila, int columna, bool erronea);
bool cuenta_erronea(const GridLista* grid, int fila, int columna);
// Shows an amount of 0,00 or less in color_borrar, with its reason as the cell's
// tooltip: the row cannot be sent.
void marcar_importe(GridLista* grid, int fila, int columna, bool erroneo);
// The double click on a mark: switches it, unless the account is flagged (then the
// no mark and `aviso` with the critical icon) or the amount is (the no mark and the
// amount's notice).
void cambiar_marca(GridLista* grid, int fila, int columna_cuenta, const QString& aviso, int columna_importe);
// The first message of the hand-entry panel's common checks, or "".
QString comprobar_recibo_a_mano(const QString& nombre, const QString& referencia, const QString& concepto,
                                const QString& importe);

// A labelled entry box of a remittance screen (the label 1300 twips wide on its left;
// none when `etiqueta` is empty) and a titled frame.
CajaTexto* caja(QWidget* padre, const QString& nombre, const QString& etiqueta, int izquierda, int arriba, int ancho,
                int largo);
QFrame* marco(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba, int ancho,
              int alto);

// The rows with the yes mark, in grid order; `sin_marca` tells whether a row had no
// mark at all (the empty starting row).
QVector<int> filas_marcadas(const GridLista* grid, bool& sin_marca);
// The message when the grid holds a row without mark or nothing to send.
QString mensaje_sin_recibos();

// The month and year lists of a remittance screen, side by side, editable.
void crear_listas_mes(QWidget* padre, Desplegable*& mes, Desplegable*& anio, int izquierda, int arriba);
// Issue date today, charge date tomorrow, the months, the years with this one shown, no month chosen.
void iniciar_fechas_y_meses(CajaTexto* emision, CajaTexto* orden, Desplegable* mes, Desplegable* anio);

// A box of a remittance screen and its key in the screen's settings file, with its default.
struct ClaveRemesa {
    CajaTexto* caja;
    const char* clave;
    QString defecto;
};
// Gives each box its key of `seccion` in `fichero` (its default when the key is missing),
// the file read beside the windows.
void poner_claves_ini(const QVector<ClaveRemesa>& claves, const QString& seccion, const QString& fichero);

// The hand-entry panel "Datos del Cliente" (hidden), its boxes wired: the reference
// filled with zeros to 12 and the amount formatted when left, the close picture hiding it.
// The printed list of a remittance screen: the rows with the yes mark as a dated
// page (SEPA: with the total amount and the count; Norma 19: with the count).
// `vista` (may be null) receives the same page as Visor shows it.
enum class ListaRemesa { Sepa, Norma19 };
QString pagina_recibos_marcados(const GridLista* grid, ListaRemesa lista,
                                const std::function<void(qsizetype)>& avance = {}, PaginaTabla* vista = nullptr);
// Writes that page and shows it in Visor over `pantalla`; `barra` (may be null), placed
// over `boton`, shows the progress. A failure is reported and shows no page.
void imprimir_recibos_marcados(const GridLista* grid, ListaRemesa lista, QProgressBar* barra, QWidget* boton,
                               QWidget* pantalla);

struct PanelRecibo {
    QFrame* Picture_Nuevo = nullptr;
    QToolButton* Picture_Cerrar = nullptr;
    CajaTexto* Text_Nombre = nullptr;
    CajaTexto* Text_Referencia = nullptr;
    CajaTexto* Text_Cuenta_Cliente = nullptr;
    CajaTexto* Text_BIC = nullptr; // only with `con_bic`
    CajaTexto* Text_Concepto_Cliente = nullptr;
    CajaTexto* Text_Importe = nullptr;
    QPushButton* Command_Guardar = nullptr;
};
// With `con_bic` (SEPA) the account box takes an IBAN typed in groups: its 24
// characters are counted without blanks, "-" and ".".
PanelRecibo crear_panel_recibo(QWidget* padre, int izquierda, int arriba, bool con_bic);
// A typed account without its blanks, "-" and ".".
QString limpiar_cuenta(const QString& texto);

} // namespace velmora
