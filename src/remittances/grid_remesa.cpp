/*
 * Keeps the receipts grid that the remittance screens share, from filling it to printing the rows
 * chosen. A row's state lives in its integer label: the mark in the low bits and error flags per
 * column above them, so marking, flagging, tooltips and printing read one source. Filling turns
 * stored receipts into sendable texts, then sets mark and flags together; a double click later
 * switches the mark while no flag forbids it. The page builder walks the grid, takes the rows
 * marked yes and totals them in cents. The rest builds the entry boxes and the hand-entry panel,
 * and loads their starting values.
 */
#include "remittances/grid_remesa.h"

#include "core/ancho_columnas.h"
#include "core/cargando.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/listas_meses.h"
#include "core/paginas_html.h"
#include "core/pantalla.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "data/dinero.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "remittances/fichero_sepa.h"
#include "remittances/remesas_datos.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QValidator>
#include <atomic>
#include <memory>

namespace velmora {

namespace {
// A row's label (ModeloLista::etiqueta): its mark in the lowest two bits, then one bit
// per column flagged (an account or amount that cannot be sent).
constexpr int MASCARA_MARCA = 3;
// Skips the two mark bits: column 4 gives 1 << 6 = 64 and column 5 gives 128. With a 32-bit int,
// columns up to 28 stay clear of the sign bit.
constexpr int bit_columna(int columna) { return 1 << (2 + columna); }
const QString AVISO_IMPORTE = QStringLiteral("El importe del recibo debe ser mayor que 0,00.");

// The marks' pictures, one each, so that the list keeps one copy of them.
const QIcon& icono_marca(Marca m)
{
    // Built on the first call, so the QApplication must exist by then, and the pictures keep the
    // style in force at that moment.
    static const QIcon si = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    static const QIcon no = QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton);
    static const QIcon ninguna;
    return m == Marca::Si ? si : m == Marca::No ? no : ninguna;
}

// Up to `largo` characters of an account, the separators of its groups not counted.
class LargoCuenta : public QValidator {
public:
    // Judges the cleaned length, so typed separators don't use up the limit. There is no
    // Intermediate state: a short account is Acceptable, which lets the box be left half filled,
    // and an edit that would go over the limit is refused.
    LargoCuenta(int largo, QObject* padre) : QValidator(padre), largo_(largo) {}
    State validate(QString& texto, int&) const override
    {
        return limpiar_cuenta(texto).size() <= largo_ ? Acceptable : Invalid;
    }
private:
    int largo_;
};

} // namespace

QString limpiar_cuenta(const QString& texto)
{
    // Works on a copy because remove() changes the string in place. "ES12 3456-78.90" becomes
    // "ES1234567890"; letters keep their case.
    QString r = texto;
    return r.remove(u' ').remove(u'-').remove(u'.');
}

void configurar_grid_remesa(GridLista* grid, const QVector<ColumnaLista>& columnas, int importe, int ultima)
{
    grid->poner_columnas(columnas);
    grid->poner_ultima_columna(ultima);
    // The help is worked out from the label when asked for, so a change of mark or flag needs no
    // tooltip update. The grid is captured by pointer.
    grid->modelo()->poner_ayuda([grid, importe](int fila, int columna) {
        if (columna == 0) {
            const Marca m = marca(grid, fila);
            return m == Marca::Si   ? QStringLiteral("Se incluye en la remesa")
                   : m == Marca::No ? QStringLiteral("No se incluye en la remesa")
                                    : QString();
        }
        // The flag test works for whichever column it is given, so the amount's flag is read with
        // the same function as the account's.
        return columna == importe && cuenta_erronea(grid, fila, columna) ? AVISO_IMPORTE : QString();
    });
    grid->fila_vacia_si_no_hay();
    // Any amount a receipt can hold reads whole, never elided.
    ensanchar_columna(grid, importe, formato_importe_centimos(-kMaximoCentimos));
}

std::optional<int> llenar_grid_remesa(GridLista* grid, const QString& mes, const QString& anio,
                                      const std::function<std::pair<QString, bool>(const QString&)>& cuenta)
{
    // Worked out on the reader, with the rows.
    auto sin_dni = std::make_shared<std::atomic<int>>(0);
    // The rows as read: the DNI made a reference, the total an amount, the account as
    // sent, and the marks.
    const auto al_leer = [grid, cuenta](int desde, int hasta) {
        // Handles the rows from `desde` to `hasta`, both included. `texto` is one buffer reused
        // for the reference and the amount, so its content must be stored before the next
        // conversion overwrites it.
        ModeloLista* m = grid->modelo();
        QByteArray texto;
        for (int f = desde; f <= hasta; ++f) {
            referencia_dni(m->utf8(f, RemesaDni), texto);
            m->poner_utf8(f, RemesaDni, texto);
            // The converted amount goes into the cell whether or not it is valid, so a refused
            // receipt still shows its figure, flagged below.
            const bool importe_valido = importe_remesa(m->utf8(f, RemesaTotal), texto);
            m->poner_utf8(f, RemesaTotal, texto);
            const QString leida = m->texto(f, RemesaCuenta);
            const auto [mostrada, valida] = cuenta(leida);
            // Written back only when the shown form differs from the one read, which spares a cell
            // update for accounts already in that form.
            if (mostrada != leida) m->poner(f, RemesaCuenta, mostrada);
            // One failure, in the account or in the amount, is enough for the no mark. The flags
            // that follow record which one failed, and cambiar_marca relies on them to refuse a
            // later yes.
            poner_marca(grid, f, valida && importe_valido ? Marca::Si : Marca::No);
            marcar_cuenta(grid, f, RemesaCuenta, !valida);
            marcar_importe(grid, f, RemesaTotal, !importe_valido);
        }
    };
    // The count and the query run in the same reading task. The counter is held by a shared
    // pointer because the task's lambda keeps its own copy and this function reads the value after
    // the call returns.
    const bool bien = grid->llenar_lista(
        [mes, anio, sin_dni] {
            *sin_dni = contar_sin_dni(mes, anio);
            const ConsultaLista c = consulta_recibos_remesa(mes, anio);
            return abrir_cursor(c.sql, c.params);
        },
        {.icono_error = Icono::Critico, .columna_id = RemesaId, .al_leer = al_leer});
    if (!bien) return std::nullopt;
    return *sin_dni;
}

void poner_marca(GridLista* grid, int fila, Marca m)
{
    ModeloLista* modelo = grid->modelo();
    // Replaces the two mark bits and keeps the column flags. With column 4 flagged and a yes mark
    // the label is 64 + 1 = 65; changing to no gives 64 | 2 = 66. The values of Marca must
    // therefore stay within 0 to 3.
    modelo->poner_etiqueta(fila, (modelo->etiqueta(fila) & ~MASCARA_MARCA) | static_cast<int>(m));
    modelo->poner_imagen(fila, 0, icono_marca(m));
}

Marca marca(const GridLista* grid, int fila)
{
    // Masks the column flags off first; without that, a flagged row's label would match none of
    // the enum's values.
    return static_cast<Marca>(grid->modelo()->etiqueta(fila) & MASCARA_MARCA);
}

QString texto_celda(const GridLista* grid, int fila, int columna) { return grid->texto(fila, columna); }

void poner_texto(GridLista* grid, int fila, int columna, const QString& texto)
{
    grid->modelo()->poner(fila, columna, texto);
}

int fila_nueva(GridLista* grid)
{
    const int n = grid->filas();
    // The single row counts as the empty starting one when it has no mark and columns 1 and 2 are
    // blank. It is handed back still unmarked, so the caller must set a mark after filling it, or
    // filas_marcadas goes on reporting a row without one.
    if (n == 1 && marca(grid, 0) == Marca::Ninguna && texto_celda(grid, 0, 1).isEmpty()
        && texto_celda(grid, 0, 2).isEmpty())
        return 0;
    return grid->modelo()->anadir_fila(0);
}

void marcar_cuenta(GridLista* grid, int fila, int columna, bool erronea)
{
    ModeloLista* m = grid->modelo();
    const int e = m->etiqueta(fila);
    // Leaves early when the flag already has the wanted state, so label and colour change together
    // or not at all.
    if (erronea == ((e & bit_columna(columna)) != 0)) return; // as it is
    // Touches this column's bit alone, so the mark and another column's flag survive: flagging
    // column 4 on a row labelled 1 gives 65. An invalid QColor stands for the plain letter colour.
    m->poner_etiqueta(fila, erronea ? e | bit_columna(columna) : e & ~bit_columna(columna));
    m->poner_color_letra(fila, columna, erronea ? color_de(g_paleta.color_borrar) : QColor());
}

bool cuenta_erronea(const GridLista* grid, int fila, int columna)
{
    return (grid->modelo()->etiqueta(fila) & bit_columna(columna)) != 0;
}

void marcar_importe(GridLista* grid, int fila, int columna, bool erroneo)
{
    // Uses the same bit scheme; since the amount sits in another column, both flags can stand on a
    // row at once.
    marcar_cuenta(grid, fila, columna, erroneo);
}

void cambiar_marca(GridLista* grid, int fila, int columna_cuenta, const QString& aviso, int columna_importe)
{
    const Marca m = marca(grid, fila);
    if (m == Marca::Ninguna) return;
    // The account is tested before the amount, so a row with both faults shows the account's
    // notice first. The no mark is set before the message, so a flagged row does not keep a yes
    // while the dialog is open.
    if (cuenta_erronea(grid, fila, columna_cuenta)) {
        poner_marca(grid, fila, Marca::No);
        mensaje(aviso, Botones::Aceptar, Icono::Critico);
        return;
    }
    if (cuenta_erronea(grid, fila, columna_importe)) {
        poner_marca(grid, fila, Marca::No);
        mensaje(AVISO_IMPORTE, Botones::Aceptar, Icono::Critico);
        return;
    }
    // The empty starting row has left above, so just yes and no remain to be swapped.
    poner_marca(grid, fila, m == Marca::Si ? Marca::No : Marca::Si);
}

QString comprobar_recibo_a_mano(const QString& nombre, const QString& referencia, const QString& concepto,
                                const QString& importe)
{
    // The first failing check decides the message, in the order of the parameters. The account is
    // not among them, and the amount is tested for being present, not for its value.
    if (nombre.isEmpty()) return QStringLiteral("Debe indicar el nombre");
    // Twelve zeros count as missing because the panel pads the reference to 12 when its box is
    // left, which turns an empty box into exactly this text.
    if (referencia.isEmpty() || referencia == QStringLiteral("000000000000"))
        return QStringLiteral("Debe indicar el DNI o NIF");
    if (concepto.isEmpty()) return QStringLiteral("Debe indicar un concepto");
    if (importe.isEmpty()) return QStringLiteral("Debe indicar el importe para el recibo");
    return {};
}

CajaTexto* caja(QWidget* padre, const QString& nombre, const QString& etiqueta, int izquierda, int arriba, int ancho,
                int largo)
{
    if (!etiqueta.isEmpty())
        crear_etiqueta(padre, QStringLiteral("Label_") + nombre, etiqueta, izquierda, arriba + 45, 1300, 255);
    // The box starts 1300 to the right even without a label, so labelled and unlabelled boxes
    // given the same `izquierda` line up.
    auto* c = crear_control<CajaTexto>(padre, nombre, izquierda + 1300, arriba, ancho, 315);
    poner_tope(c, largo);
    return c;
}

QFrame* marco(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba, int ancho,
              int alto)
{
    auto* f = crear_control<QFrame>(padre, nombre, izquierda, arriba, ancho, alto);
    f->setFrameShape(QFrame::StyledPanel);
    // The title is a child of the frame, so its position counts from the frame's corner; taking
    // 240 off the width leaves a margin of 120 on both sides.
    auto* t = crear_etiqueta(f, nombre + QStringLiteral("_Titulo"), titulo, 120, 30, ancho - 240, 255);
    poner_negrita(t);
    return f;
}

QVector<int> filas_marcadas(const GridLista* grid, bool& sin_marca)
{
    QVector<int> filas;
    // Reset here, so the caller's earlier value doesn't matter. Rows marked no raise neither
    // result.
    sin_marca = false;
    for (int f = 0; f < grid->filas(); ++f) {
        const Marca m = marca(grid, f);
        if (m == Marca::Ninguna) sin_marca = true;
        if (m == Marca::Si) filas << f;
    }
    return filas;
}

QString mensaje_sin_recibos()
{
    return QStringLiteral("Imposible generar los recibos. Seleccione los recibos emitidos por mes, o inserte un "
                          "nuevo recibo con el botón 'Añadir'");
}

void crear_listas_mes(QWidget* padre, Desplegable*& mes, Desplegable*& anio, int izquierda, int arriba)
{
    mes = crear_control<Desplegable>(padre, QStringLiteral("Combo_Mes"), izquierda, arriba, 1800, 315);
    // 1875 is the month list's width of 1800 plus a gap of 75.
    anio = crear_control<Desplegable>(padre, QStringLiteral("Combo_Año"), izquierda + 1875, arriba, 1200, 315);
    for (Desplegable* c : {mes, anio}) c->setEditable(true);
}

void iniciar_fechas_y_meses(CajaTexto* emision, CajaTexto* orden, Desplegable* mes, Desplegable* anio)
{
    const QDate hoy = QDate::currentDate();
    emision->setText(formato_fecha(hoy));
    orden->setText(formato_fecha(hoy.addDays(1)));
    rellenar_lista_meses(mes);
    rellenar_lista_anios(anio, {{"recibos_clientes", "año"}});
    // Set after the lists are filled, so that filling cannot replace the text shown.
    poner_texto_lista(anio, QString::number(hoy.year()));
    poner_texto_lista(mes, {});
}

void poner_claves_ini(const QVector<ClaveRemesa>& claves, const QString& seccion, const QString& fichero)
{
    // Keys and defaults are copied out first so that the reading task handles plain strings and no
    // widget, since Qt widgets may be used from the GUI thread alone.
    QVector<std::pair<QString, QString>> leer;
    for (const ClaveRemesa& c : claves) leer.push_back({QString::fromLatin1(c.clave), c.defecto});
    const QStringList valores = leer_aparte([&] {
        QStringList r;
        for (const auto& [clave, defecto] : leer) r << leer_ini(seccion, clave, fichero, defecto);
        return r;
    });
    // Values come back one per key in the same order, so the index pairs them with their boxes.
    for (qsizetype i = 0; i < claves.size(); ++i) claves[i].caja->setText(valores[i]);
}

PanelRecibo crear_panel_recibo(QWidget* padre, int izquierda, int arriba, bool con_bic)
{
    PanelRecibo p;
    p.Picture_Nuevo = marco(padre, QStringLiteral("Picture_Nuevo"), QStringLiteral("Datos del Cliente"), izquierda,
                            arriba, 6000, con_bic ? 3200 : 2900);
    p.Picture_Nuevo->setAutoFillBackground(true);
    p.Picture_Nuevo->hide();
    p.Picture_Cerrar = crear_control<QToolButton>(p.Picture_Nuevo, QStringLiteral("Picture_Cerrar"), 5550, 30, 360,
                                                  300);
    p.Picture_Cerrar->setIcon(QApplication::style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    int y = 360;
    // Gives the current height and moves down one row, so the order of the calls is the order on
    // screen. With the BIC the six boxes stand at 360, 720, 1080, 1440, 1800 and 2160, leaving y
    // at 2520 and the button at 2640.
    const auto siguiente = [&] { return std::exchange(y, y + 360); };
    p.Text_Nombre = caja(p.Picture_Nuevo, QStringLiteral("Text_Nombre"), QStringLiteral("Nombre:"), 120, siguiente(),
                         4300, 40);
    p.Text_Referencia = caja(p.Picture_Nuevo, QStringLiteral("Text_Referencia"), QStringLiteral("DNI / NIF:"), 120,
                             siguiente(), 2000, 12);
    p.Text_Cuenta_Cliente = caja(p.Picture_Nuevo, QStringLiteral("Text_Cuenta_Cliente"), QStringLiteral("Nº Cuenta:"),
                                 120, siguiente(), 4300, 24);
    if (con_bic) {
        // An IBAN in groups of four with its blanks: room for them, the validator keeps the 24.
        p.Text_Cuenta_Cliente->setMaxLength(48);
        // The box is the validator's parent and deletes it with itself.
        p.Text_Cuenta_Cliente->setValidator(new LargoCuenta(24, p.Text_Cuenta_Cliente));
    }
    // Without `con_bic` no row is used up and Text_BIC stays null, so callers must test it before
    // use.
    if (con_bic)
        p.Text_BIC = caja(p.Picture_Nuevo, QStringLiteral("Text_BIC"), QStringLiteral("BIC:"), 120, siguiente(), 2400,
                          24);
    p.Text_Concepto_Cliente = caja(p.Picture_Nuevo, QStringLiteral("Text_Concepto_Cliente"),
                                   QStringLiteral("Concepto:"), 120, siguiente(), 4300, 40);
    p.Text_Importe = caja(p.Picture_Nuevo, QStringLiteral("Text_Importe"), QStringLiteral("Importe:"), 120, siguiente(),
                          2000, 40);
    p.Command_Guardar = crear_boton(p.Picture_Nuevo, QStringLiteral("Command_Guardar"), QStringLiteral("Añadir"), 2300,
                                    y + 120, 1400, 390);
    // Closing just hides the panel; the texts typed stay in its boxes.
    QObject::connect(p.Picture_Cerrar, &QToolButton::clicked, p.Picture_Nuevo, &QWidget::hide);
    CajaTexto* referencia = p.Text_Referencia;
    // Pads on the left: "1234567Z" becomes "00001234567Z", and a text of 12 or more is left as it
    // is. setText does not emit editingFinished, so the handler cannot call itself again.
    QObject::connect(referencia, &QLineEdit::editingFinished, referencia,
                     [referencia] { referencia->setText(referencia->text().rightJustified(12, u'0')); });
    CajaTexto* importe = p.Text_Importe;
    QObject::connect(importe, &QLineEdit::editingFinished, importe, [importe] {
        // A text that doesn't read as a number stays as typed, so the user can correct it.
        if (const auto n = leer_numero(importe->text())) importe->setText(formato_importe(*n));
    });
    return p;
}

QString pagina_recibos_marcados(const GridLista* grid, ListaRemesa lista, const std::function<void(qsizetype)>& avance,
                                PaginaTabla* vista)
{
    const bool sepa = lista == ListaRemesa::Sepa;
    PaginaEstiloB p;
    p.fechada = true;
    p.logo = ruta_datos(QStringLiteral("logotipo.jpg"));
    const auto col = [](const char* cabecera, int ancho) { return ColumnaB{QString::fromUtf8(cabecera), ancho}; };
    if (sepa) {
        p.titulo = QStringLiteral("Adeudos Directos - SEPA");
        p.alt_logo = QStringLiteral("Opciones - Datos Empresa");
        p.columnas = {col("Referencia", 10), col("Nombre", 15), col("Concepto", 25),
                      col("Nº Cuenta", 25),  col("BIC", 15),    col("Importe", 10)};
        p.cabeceras_negrita = true;
        p.fuente_cabeceras = QStringLiteral("Segoe UI");
    } else {
        p.titulo = QStringLiteral("Remesa de Recibos (Norma 19)");
        p.columnas = {col("Referencia", 10), col("Nombre", 15), col("Concepto", 10), col("Nº Cuenta", 25),
                      col("Importe", 10)};
    }
    const auto celda = [](const QString& ancho, const QString& alinea, const QString& texto) {
        // The cell's text is joined with + after arg() has run, so a "%1" inside a name or concept
        // is not taken for a placeholder. A non-empty `ancho` must end in a blank to stay apart
        // from the next attribute.
        return QStringLiteral("<td %1align='%2'><font face='Segoe UI' size='2'>").arg(ancho, alinea) + texto
               + QStringLiteral("</font></td>");
    };
    const QString izquierda = QStringLiteral("left");
    Centimos total = 0; // in cents, as the SEPA file's control sum
    int cuenta = 0;
    QStringList textos;
    for (int f = 0; f < grid->filas(); ++f) {
        // Called for rows that are skipped too, counting from 1, so the progress ends at the
        // grid's row count however few are marked.
        if (avance) avance(f + 1);
        if (marca(grid, f) != Marca::Si) continue;
        // Escaped for the HTML page; the rows for `vista` take the cell texts unescaped.
        const auto texto = [&](int c) { return escapar_html(texto_celda(grid, f, c)); };
        QString fila = QStringLiteral("<tr>");
        if (sepa) {
            // Referencia, Nombre, Concepto, Nº Cuenta, BIC, then the amount.
            for (int c : {1, 2, 3, 4, 7}) fila += celda({}, izquierda, texto(c));
            fila += celda({}, QStringLiteral("right"), texto(5) + QStringLiteral(" €"));
            if (vista)
                textos = {texto_celda(grid, f, 1), texto_celda(grid, f, 2),
                          texto_celda(grid, f, 3), texto_celda(grid, f, 4),
                          texto_celda(grid, f, 7), texto_celda(grid, f, 5) + QStringLiteral(" €")};
        } else {
            fila += celda(QStringLiteral("width='10%' "), izquierda, texto(1));
            fila += celda(QStringLiteral("width='15%' "), izquierda, texto(2));
            fila += celda(QStringLiteral("width='15%' "), izquierda, texto(3) + u' ');
            fila += celda(QStringLiteral("width='10%' "), izquierda, texto(4));
            fila += celda(QStringLiteral("width='10%' "), QStringLiteral("right"), texto(5));
            if (vista)
                textos = {texto_celda(grid, f, 1), texto_celda(grid, f, 2), texto_celda(grid, f, 3) + u' ',
                          texto_celda(grid, f, 4), texto_celda(grid, f, 5)};
        }
        p.filas_html << fila + QStringLiteral("</tr>");
        if (vista) vista->filas.anadir(textos);
        ++cuenta;
        // Whole cents keep the sum free of rounding: "1.234,56" adds 123456. An amount that cannot
        // be read adds 0, though its row is still printed and counted.
        total += centimos_importe(texto_celda(grid, f, 5)).value_or(0);
    }
    const QString blanca = QStringLiteral("<table border='1' style='border-collapse: collapse' bgcolor='#ffffff' "
                                          "bordercolor='#ffffff' width='100%'>");
    const auto linea = [](const QString& texto) {
        return QStringLiteral("<tr><td align='right'><font face='Segoe UI' size='2'><b>") + texto
               + QStringLiteral("</b></font></td></tr>");
    };
    p.pie =
        QStringLiteral("<table width='100%' bgcolor='#ffffff' bordercolor='#ffffff'><tr><td>&nbsp;</td></tr></table>")
        + blanca;
    // With no marked row the SEPA page leaves the count blank, while the Norma 19 page shows 0.
    if (sepa)
        p.pie += linea(QStringLiteral("Importe Total: ") + formato_importe_centimos(total) + QStringLiteral(" €"))
                 + linea(QStringLiteral("Nº de recibos: ") + (cuenta > 0 ? QString::number(cuenta) : QString()));
    else p.pie += linea(QStringLiteral("Nº de recibos: ") + QString::number(cuenta));
    p.pie += QStringLiteral("</table>");
    if (vista) {
        // The rows gathered above go under the page's head and header row.
        FilasPagina filas = std::move(vista->filas);
        QStringList alineaciones(p.columnas.size(), izquierda);
        // The amount is the last column in both layouts, so this one setting fits either list.
        alineaciones.last() = QStringLiteral("right");
        *vista = vista_estilo_b(p, alineaciones);
        vista->filas = std::move(filas);
    }
    return pagina_estilo_b(p);
}

void imprimir_recibos_marcados(const GridLista* grid, ListaRemesa lista, QProgressBar* barra, QWidget* boton,
                               QWidget* pantalla)
{
    CursorEspera espera;
    if (barra && boton) barra->setGeometry(boton->geometry());
    // Both the building and the writing of the page are inside, so a failure in either returns
    // before the viewer is opened.
    try {
        PaginaTabla vista;
        const QString pagina = pagina_recibos_marcados(grid, lista, avance_barra(barra, grid->filas()), &vista);
        escribir_visor(pagina, std::move(vista));
    } catch (const ErrorBD& e) {
        if (barra) barra->hide();
        // The wait cursor is ended before the message, so the user doesn't answer the dialog under
        // it.
        espera.terminar();
        mensaje(QStringLiteral("Ocurrió un Error: ") + e.descripcion()
                    + QStringLiteral(" Cierre la plantilla para poder generarla de nuevo."),
                Botones::Aceptar, Icono::Ninguno);
        return;
    } catch (const std::bad_alloc&) {
        // By this point unwinding has released the page and its rows, which leaves memory for the
        // message itself.
        if (barra) barra->hide();
        espera.terminar();
        mensaje(QStringLiteral("Ocurrió un Error: No hay memoria suficiente para preparar la página. Cierre la "
                               "plantilla para poder generarla de nuevo."),
                Botones::Aceptar, Icono::Ninguno);
        return;
    }
    if (barra) barra->hide();
    espera.terminar();
    // Reached only once the page has been written, with the bar hidden and the wait cursor ended.
    mostrar_visor(pantalla, QStringLiteral("Ocurrió un Error: "));
}

} // namespace velmora
