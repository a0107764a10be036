/*
 * Shows the three inventory texts of a property and stores or prints them. A property arrives from
 * the drop-down, a typed address, the search picker or another screen's preselection, and
 * elegir_casa loads it in every case. id_casa_ is the property the buttons act on; before they
 * act, tomar_casa_mostrada brings it into line with the address in the box. Database work goes
 * through leer_aparte and guardar_aparte, and an ErrorBD is caught here and shown.
 */
#include "properties/ficha_inventario.h"

#include "properties/casas_acciones.h"
#include "properties/casas_datos.h"
#include "properties/casas_servicios.h"
#include "properties/informe_inventario.h"
#include "properties/inventario_datos.h"

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/trabajo_aparte.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <utility>

namespace velmora {

namespace {

// Drawn in code instead of loaded from an image: a ring of 13 pixels and a diagonal handle on a
// transparent square of 24.
QIcon icono_lupa()
{
    QPixmap p(24, 24);
    p.fill(Qt::transparent);
    QPainter c(&p);
    c.setRenderHint(QPainter::Antialiasing);
    c.setPen(QPen(QColor(0x40, 0x40, 0x40), 2.5));
    c.drawEllipse(QRectF(3, 3, 13, 13));
    c.drawLine(QPointF(14, 14), QPointF(21, 21));
    return QIcon(p);
}

} // namespace

Ficha_Inventario::Ficha_Inventario(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Inventario"));
    setWindowTitle(QStringLiteral("Inventarios"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    Label_Casa = crear_etiqueta(c, QStringLiteral("Label_Casa"), QStringLiteral("Seleccione la Vivienda:"), 600, 270,
                                2700, 300);
    Label_Casa->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));
    Combo_Casas = crear_control<Desplegable>(c, QStringLiteral("Combo_Casas"), 3360, 240, 5700, 345);
    Combo_Casas->setEditable(true);
    Combo_Casas->setFont(letra(QStringLiteral("Verdana"), 8.25));
    al_escoger(Combo_Casas, this, [this](int i) { Combo_Casas_Click(i); });
    Picture_Buscar = crear_control<QToolButton>(c, QStringLiteral("Picture_Buscar"), 9150, 210, 420, 405);
    Picture_Buscar->setIcon(icono_lupa());
    Picture_Buscar->setAutoRaise(true);
    Picture_Buscar->setToolTip(QStringLiteral("Buscar"));
    connect(Picture_Buscar, &QToolButton::clicked, this, [this] { Picture_Buscar_Click(); });

    const QFont negrita = letra(QStringLiteral("Verdana"), 9, true);
    // This button covers the place of the other two: it runs from 9900 to 14055, Modificar starts
    // at 9900 and Imprimir ends at 14055. They must never be visible together, which
    // mostrar_botones sees to.
    Command_Guardar_Inventario = crear_boton(c, QStringLiteral("Command_Guardar_Inventario"),
                                             QStringLiteral("Guardar Inventario"), 9900, 180, 4155, 450);
    Command_Modificar_Inventario = crear_boton(c, QStringLiteral("Command_Modificar_Inventario"),
                                               QStringLiteral("Modificar"), 9900, 180, 2010, 450);
    Command_Imprimir_Inventario = crear_boton(c, QStringLiteral("Command_Imprimir_Inventario"),
                                              QStringLiteral("Imprimir"), 12045, 180, 2010, 450);
    for (QPushButton* b : {Command_Guardar_Inventario, Command_Modificar_Inventario, Command_Imprimir_Inventario})
        b->setFont(negrita);
    connect(Command_Guardar_Inventario, &QPushButton::clicked, this, [this] { Command_Guardar_Inventario_Click(); });
    connect(Command_Modificar_Inventario, &QPushButton::clicked, this,
            [this] { Command_Modificar_Inventario_Click(); });
    connect(Command_Imprimir_Inventario, &QPushButton::clicked, this, [this] { Command_Imprimir_Inventario_Click(); });

    // Creates a caption with its text box 285 below and returns both through the reference
    // parameters. With arriba = 780 the box goes from 1065 to 3065, just above the next caption at
    // 3090, so a change of height means moving the later blocks too.
    auto caja = [c](const QString& nombre_etiqueta, const QString& titulo, const QString& nombre, int arriba,
                    QLabel*& etiqueta, CajaVariasLineas*& texto) {
        etiqueta = crear_etiqueta(c, nombre_etiqueta, titulo, 600, arriba, 3000, 270);
        etiqueta->setFont(letra(QStringLiteral("Verdana"), 9, true));
        texto = crear_control<CajaVariasLineas>(c, nombre, 600, arriba + 285, 13455, 2000);
        texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };
    caja(QStringLiteral("Label_Electrodomesticos"), QStringLiteral("Electrodomésticos:"),
         QStringLiteral("Text_Electrodomesticos"), 780, Label_Electrodomesticos, Text_Electrodomesticos);
    caja(QStringLiteral("Label_Mobiliario"), QStringLiteral("Mobiliario:"), QStringLiteral("Text_Mobiliario"), 3090,
         Label_Mobiliario, Text_Mobiliario);
    caja(QStringLiteral("Label_Otros"), QStringLiteral("Observaciones:"), QStringLiteral("Text_Otros"), 5400,
         Label_Otros, Text_Otros);
}

void Ficha_Inventario::cargar()
{
    // With no letter colour in the palette the captions keep their default one.
    if (!g_paleta.color_letra.isEmpty())
        for (QLabel* l : {Label_Casa, Label_Electrodomesticos, Label_Mobiliario, Label_Otros}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, color_de(g_paleta.color_letra));
            l->setPalette(p);
        }
    pintar_control(Command_Guardar_Inventario, g_paleta.color_cabecera);
    pintar_control(Command_Modificar_Inventario, g_paleta.color_cabecera);
    pintar_control(Command_Imprimir_Inventario, g_paleta.color_resalte);

    Combo_Casas->clear();
    try {
        llenar_lista_aparte(Combo_Casas, [] { return abrir_casas_activas(true); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // A QComboBox can select its first item while it is being filled. Clearing the index and the
    // text makes the screen start with no property shown.
    Combo_Casas->setCurrentIndex(-1);
    Combo_Casas->setEditText(QString());
    mostrar_botones(false);
}

// Takes a property left by another screen, if there is one. The id from abrir_inventario_casa goes
// before the shared preselection in g_casas; with neither, the screen stays as it was.
void Ficha_Inventario::activar()
{
    if (id_preseleccionado_ > 0) {
        const qint64 id = id_preseleccionado_;
        // Each hand-over is cleared before the property is loaded, so that a later activation does
        // not load it again over what the user has typed.
        id_preseleccionado_ = 0;
        // The qualifier is needed: the member preseleccionar_casa hides the free function that
        // clears the shared preselection.
        velmora::preseleccionar_casa(0, {});
        elegir_casa(id);
    } else if (!g_casas.direccion_casa_preseleccionada.isEmpty()) {
        const QString direccion = g_casas.direccion_casa_preseleccionada;
        // Read before the next line empties the preselection.
        const qint64 id = casa_preseleccionada();
        velmora::preseleccionar_casa(0, {});
        // The address goes into the box first because casa_mostrada looks at the item the box
        // shows before it searches by address.
        Combo_Casas->setEditText(direccion);
        if (id > 0) elegir_casa(id);
        else elegir_direccion(direccion);
    }
}

void Ficha_Inventario::Combo_Casas_Click(int indice)
{
    const QVariant id = Combo_Casas->itemData(indice);
    // The item's id counts only while the box still shows that item; otherwise the text in it
    // decides.
    if (indice >= 0 && id.isValid() && elemento_mostrado(Combo_Casas) == indice) elegir_casa(id.toLongLong());
    else elegir_direccion(Combo_Casas->currentText());
}

std::optional<qint64> Ficha_Inventario::casa_mostrada(const QString& direccion)
{
    // The box shows `direccion` (typed, or a preset's): the item it shows, if any.
    const int i = elemento_mostrado(Combo_Casas);
    if (i >= 0) return Combo_Casas->itemData(i).toLongLong();
    try {
        // Empty text gives 0 without a query. A failed read gives nullopt instead, so callers can
        // stop without adding a second message.
        return direccion.isEmpty() ? 0 : leer_aparte([direccion] { return id_de_direccion(direccion); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return std::nullopt;
    }
}

void Ficha_Inventario::elegir_direccion(const QString& direccion)
{
    const std::optional<qint64> id = casa_mostrada(direccion);
    if (!id) return;
    if (*id == 0) {
        mensaje(QStringLiteral("Seleccione una vivienda de la lista desplegable"), Botones::Aceptar, Icono::Critico);
        return;
    }
    elegir_casa(*id);
}

bool Ficha_Inventario::tomar_casa_mostrada()
{
    // The box left with a typed text: the buttons act on the property it shows, the
    // texts staying as the user has them.
    if (muestra_lo_escogido(Combo_Casas)) return true;
    // If property 12 is loaded and the user types the address of property 15, id_casa_ becomes 15
    // and the three texts stay, so a save writes them to 15.
    const std::optional<qint64> id = casa_mostrada(Combo_Casas->currentText());
    if (!id) return false;
    // An unknown address stores 0 and still returns true; guardar then asks for a property and
    // printing does nothing.
    id_casa_ = *id;
    g_casas.id_casa_actual = id_casa_ > 0 ? QString::number(id_casa_) : QString();
    return true;
}

void Ficha_Inventario::elegir_casa(qint64 id)
{
    std::optional<Inventario> inv;
    try {
        // The property and its inventory are read beside the windows.
        const auto leida = leer_aparte([id] {
            // Two levels of optional tell two cases apart: an empty outer one means that the
            // property does not exist, an empty inner one that it has no inventory yet.
            std::optional<std::pair<Casa, std::optional<Inventario>>> r;
            if (const std::optional<Casa> c = leer_casa(id)) r.emplace(*c, leer_inventario(id));
            return r;
        });
        if (!leida) {
            mensaje(QStringLiteral("Seleccione una vivienda de la lista desplegable"), Botones::Aceptar,
                    Icono::Critico);
            return;
        }
        const Casa& casa = leida->first;
        inv = leida->second;
        // A property outside the list gives -1; then only its address is written in the box.
        const int i = Combo_Casas->findData(id);
        if (i >= 0) Combo_Casas->setCurrentIndex(i);
        Combo_Casas->setEditText(casa.direccion_casa);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    // Reached only after a successful read, so a failure leaves the former property and its texts
    // in place.
    id_casa_ = id;
    g_casas.id_casa_actual = QString::number(id);
    // A property without inventory starts from empty boxes, never from the texts
    // of the property shown before.
    Text_Electrodomesticos->setPlainText(inv ? inv->electrodomesticos : QString());
    Text_Mobiliario->setPlainText(inv ? inv->mobiliario : QString());
    Text_Otros->setPlainText(inv ? inv->observaciones : QString());
    mostrar_botones(inv.has_value());
}

void Ficha_Inventario::mostrar_botones(bool con_inventario)
{
    Command_Guardar_Inventario->setVisible(!con_inventario);
    Command_Modificar_Inventario->setVisible(con_inventario);
    Command_Imprimir_Inventario->setVisible(con_inventario);
}

void Ficha_Inventario::Picture_Buscar_Click()
{
    // The picker hands its choice back through direccion_casa_preseleccionada.
    abrir_ficha_buscar(this);
    // Takes the choice when the picker returns. If an activation has already taken it, or nothing
    // was chosen, there is nothing pending and the call does nothing.
    activar();
}

// Shared by Guardar and Modificar. It returns true only when the inventory is stored, which is
// what lets them offer to print.
bool Ficha_Inventario::guardar()
{
    if (id_casa_ <= 0) {
        mensaje(QStringLiteral("Seleccione una vivienda de la lista desplegable"), Botones::Aceptar, Icono::Critico);
        return false;
    }
    Inventario inv;
    inv.id_casa = id_casa_;
    inv.electrodomesticos = Text_Electrodomesticos->toPlainText();
    inv.mobiliario = Text_Mobiliario->toPlainText();
    inv.observaciones = Text_Otros->toPlainText();
    try {
        // inv is captured by reference and must stay alive until the write ends.
        guardar_aparte([&inv] { return guardar_inventario(inv); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return false;
    }
    // The property has its inventory now: the next save changes it.
    mostrar_botones(true);
    return true;
}

void Ficha_Inventario::Command_Guardar_Inventario_Click()
{
    if (!tomar_casa_mostrada()) return;
    // The check for empty boxes waits for a valid property; without one, guardar gives the message
    // about choosing it.
    if (id_casa_ > 0 && Text_Electrodomesticos->toPlainText().isEmpty() && Text_Mobiliario->toPlainText().isEmpty()
        && Text_Otros->toPlainText().isEmpty()) {
        mensaje(QStringLiteral("Rellene los campos antes de guardar"), Botones::Aceptar, Icono::Critico);
        return;
    }
    if (!guardar()) return;
    if (mensaje(QStringLiteral("El inventario ha sido almacenado ¿Desea Imprimirlo?"), Botones::SiNo) == Respuesta::Si)
        Command_Imprimir_Inventario_Click();
}

// Unlike the first save, this one accepts three empty boxes, so an existing inventory can be
// blanked.
void Ficha_Inventario::Command_Modificar_Inventario_Click()
{
    if (!tomar_casa_mostrada()) return;
    if (!guardar()) return;
    if (mensaje(QStringLiteral("El inventario ha sido actualizado ¿Desea Imprimirlo?"), Botones::SiNo) == Respuesta::Si)
        Command_Imprimir_Inventario_Click();
}

void Ficha_Inventario::Command_Imprimir_Inventario_Click()
{
    if (!tomar_casa_mostrada() || id_casa_ <= 0) return;
    // The report is given the id and not the texts in the boxes.
    g_casas.id_casa_inventario = QString::number(id_casa_);
    try {
        ver_Plantilla_Inventario(this);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

void abrir_inventario_casa(qint64 id_casa, QWidget* padre)
{
    // Set before the screen is shown because activar consumes it. An id of 0 or less is no
    // preselection.
    pantalla<Ficha_Inventario>().preseleccionar_casa(id_casa);
    mostrar_pantalla<Ficha_Inventario>(padre);
}

} // namespace velmora
