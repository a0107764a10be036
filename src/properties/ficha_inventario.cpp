#include "properties/ficha_inventario.h"

#include "properties/abrir_sobre.h"
#include "properties/casas_acciones.h"
#include "properties/informe_inventario.h"
#include "properties/inventario_datos.h"

#include "core/controles.h"
#include "core/globales.h"
#include "core/registro_pantallas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace velmora {

namespace {

constexpr int ALTO_MENU = 330;   // twips taken by the menu bar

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

void colores_boton(QPushButton* b, const QString& fondo)
{
    if (fondo.isEmpty()) return;
    QPalette p = b->palette();
    p.setColor(QPalette::Button, color_de(fondo));
    b->setPalette(p);
}

} // namespace

Ficha_Inventario::Ficha_Inventario(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Inventario"));
    setWindowTitle(QStringLiteral("Inventarios"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(14655), px(8100) + px(ALTO_MENU));

    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->setGeometry(0, 0, width(), px(ALTO_MENU));
    QAction* cerrar = Menu->addAction(QStringLiteral("Cerrar"));
    cerrar->setObjectName(QStringLiteral("Cerrar"));
    connect(cerrar, &QAction::triggered, this, &QWidget::close);

    const int y = ALTO_MENU;
    Label_Casa = crear_etiqueta(this, QStringLiteral("Label_Casa"), QStringLiteral("Seleccione la Vivienda:"), 600,
                                y + 270, 2700, 300);
    Label_Casa->setFont(QFont(QStringLiteral("Segoe UI"), 10, QFont::Bold));
    Combo_Casas = crear_control<QComboBox>(this, QStringLiteral("Combo_Casas"), 3360, y + 240, 5700, 345);
    Combo_Casas->setEditable(true);
    Combo_Casas->setInsertPolicy(QComboBox::NoInsert);
    Combo_Casas->setFont(QFont(QStringLiteral("Verdana"), 8));
    connect(Combo_Casas, qOverload<int>(&QComboBox::activated), this, [this](int i) { Combo_Casas_Click(i); });
    Picture_Buscar = crear_control<QToolButton>(this, QStringLiteral("Picture_Buscar"), 9150, y + 210, 420, 405);
    Picture_Buscar->setIcon(icono_lupa());
    Picture_Buscar->setAutoRaise(true);
    Picture_Buscar->setToolTip(QStringLiteral("Buscar"));
    connect(Picture_Buscar, &QToolButton::clicked, this, [this] { Picture_Buscar_Click(); });

    QFont negrita(QStringLiteral("Verdana"), 9, QFont::Bold);
    Command_Guardar_Inventario = crear_boton(this, QStringLiteral("Command_Guardar_Inventario"),
                                             QStringLiteral("Guardar Inventario"), 9900, y + 180, 4155, 450);
    Command_Modificar_Inventario =
        crear_boton(this, QStringLiteral("Command_Modificar_Inventario"), QStringLiteral("Modificar"), 9900, y + 180, 2010, 450);
    Command_Imprimir_Inventario =
        crear_boton(this, QStringLiteral("Command_Imprimir_Inventario"), QStringLiteral("Imprimir"), 12045, y + 180, 2010, 450);
    for (QPushButton* b : {Command_Guardar_Inventario, Command_Modificar_Inventario, Command_Imprimir_Inventario})
        b->setFont(negrita);
    connect(Command_Guardar_Inventario, &QPushButton::clicked, this, [this] { Command_Guardar_Inventario_Click(); });
    connect(Command_Modificar_Inventario, &QPushButton::clicked, this, [this] { Command_Modificar_Inventario_Click(); });
    connect(Command_Imprimir_Inventario, &QPushButton::clicked, this, [this] { Command_Imprimir_Inventario_Click(); });

    auto caja = [this](const QString& nombre_etiqueta, const QString& texto, const QString& nombre, int arriba,
                       QLabel*& etiqueta, QPlainTextEdit*& c) {
        etiqueta = crear_etiqueta(this, nombre_etiqueta, texto, 600, arriba, 3000, 270);
        etiqueta->setFont(QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
        c = crear_control<QPlainTextEdit>(this, nombre, 600, arriba + 285, 13455, 2000);
        c->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        c->setTabChangesFocus(true);
    };
    caja(QStringLiteral("Label_Electrodomesticos"), QStringLiteral("Electrodomésticos:"),
         QStringLiteral("Text_Electrodomesticos"), y + 780, Label_Electrodomesticos, Text_Electrodomesticos);
    caja(QStringLiteral("Label_Mobiliario"), QStringLiteral("Mobiliario:"), QStringLiteral("Text_Mobiliario"), y + 3090,
         Label_Mobiliario, Text_Mobiliario);
    caja(QStringLiteral("Label_Otros"), QStringLiteral("Observaciones:"), QStringLiteral("Text_Otros"), y + 5400,
         Label_Otros, Text_Otros);
}

void Ficha_Inventario::cargar()
{
    if (!g.color_letra.isEmpty())
        for (QLabel* l : {Label_Casa, Label_Electrodomesticos, Label_Mobiliario, Label_Otros}) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, color_de(g.color_letra));
            l->setPalette(p);
        }
    colores_boton(Command_Guardar_Inventario, g.color_cabecera);
    colores_boton(Command_Modificar_Inventario, g.color_cabecera);
    colores_boton(Command_Imprimir_Inventario, g.color_resalte);
    // The property picker is another screen of this subsystem, reached by name.
    Picture_Buscar->setVisible(pantalla_registrada(QStringLiteral("Ficha_Buscar")));

    Combo_Casas->clear();
    try {
        for (const auto& [id, direccion] : casas_activas_por_direccion()) Combo_Casas->addItem(direccion, id);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    Combo_Casas->setCurrentIndex(-1);
    Combo_Casas->setEditText(QString());
    mostrar_botones(false);
}

void Ficha_Inventario::activar()
{
    if (id_preseleccionado_ > 0) {
        const qint64 id = id_preseleccionado_;
        id_preseleccionado_ = 0;
        g.direccion_casa_preseleccionada.clear();
        elegir_casa(id);
    } else if (!g.direccion_casa_preseleccionada.isEmpty()) {
        const QString direccion = g.direccion_casa_preseleccionada;
        g.direccion_casa_preseleccionada.clear();
        Combo_Casas->setEditText(direccion);
        elegir_direccion(direccion);
    }
}

void Ficha_Inventario::Combo_Casas_Click(int indice)
{
    const QVariant id = Combo_Casas->itemData(indice);
    if (indice >= 0 && id.isValid() && Combo_Casas->currentText() == Combo_Casas->itemText(indice))
        elegir_casa(id.toLongLong());
    else
        elegir_direccion(Combo_Casas->currentText());
}

void Ficha_Inventario::elegir_direccion(const QString& direccion)
{
    std::optional<qint64> id;
    const int i = Combo_Casas->findText(direccion, Qt::MatchExactly);
    if (i >= 0) id = Combo_Casas->itemData(i).toLongLong();
    try {
        if (!id && !direccion.isEmpty()) id = buscar_casa_por_direccion(direccion);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!id) {
        mensaje(QStringLiteral("Seleccione una vivienda de la lista desplegable"), Botones::Aceptar, Icono::Critico);
        return;
    }
    elegir_casa(*id);
}

void Ficha_Inventario::elegir_casa(qint64 id)
{
    std::optional<Inventario> inv;
    try {
        const std::optional<QString> direccion = direccion_de_casa(id);
        if (!direccion) {
            mensaje(QStringLiteral("Seleccione una vivienda de la lista desplegable"), Botones::Aceptar, Icono::Critico);
            return;
        }
        inv = leer_inventario(id);
        const int i = Combo_Casas->findData(id);
        if (i >= 0) Combo_Casas->setCurrentIndex(i);
        Combo_Casas->setEditText(*direccion);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    id_casa_ = id;
    g.id_casa_actual = QString::number(id);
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
    abrir_pantalla(QStringLiteral("Ficha_Buscar"), this);
    activar();
}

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
        guardar_inventario(inv);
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
    if (id_casa_ > 0 && Text_Electrodomesticos->toPlainText().isEmpty() && Text_Mobiliario->toPlainText().isEmpty()
        && Text_Otros->toPlainText().isEmpty()) {
        mensaje(QStringLiteral("Rellene los campos antes de guardar"), Botones::Aceptar, Icono::Critico);
        return;
    }
    if (!guardar()) return;
    if (mensaje(QStringLiteral("El inventario ha sido almacenado ¿Desea Imprimirlo?"), Botones::SiNo) == Respuesta::Si)
        Command_Imprimir_Inventario_Click();
}

void Ficha_Inventario::Command_Modificar_Inventario_Click()
{
    if (!guardar()) return;
    if (mensaje(QStringLiteral("El inventario ha sido actualizado ¿Desea Imprimirlo?"), Botones::SiNo) == Respuesta::Si)
        Command_Imprimir_Inventario_Click();
}

void Ficha_Inventario::Command_Imprimir_Inventario_Click()
{
    if (id_casa_ <= 0) return;
    g.id_casa_inventario = QString::number(id_casa_);
    try {
        ver_Plantilla_Inventario(this);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

void abrir_inventario_casa(qint64 id_casa, QWidget* padre)
{
    Ficha_Inventario& f = pantalla<Ficha_Inventario>();
    f.preseleccionar_casa(id_casa);
    abrir_sobre(padre, f);
}

} // namespace velmora
