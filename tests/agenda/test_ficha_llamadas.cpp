// The calls log: a call stored from the client list belongs to that client; the
// calendar picks a day or a range; loading a call replaces every box; the search's
// column and text; "Nueva" with a linked client; deleting.
#include "agenda/ficha_llamadas.h"
#include "agenda/llamadas_datos.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_listados.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/lista_tecleada.h"
#include "support/pulsar.h"
#include "support/separadores.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class FichaLlamadas : public EntornoPrueba {
protected:
    void TearDown() override
    {
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
    qint64 llamada(const QDate& fecha, const QString& nombre, const QVariant& notas = {}, qint64 cliente = 0)
    {
        Campos c = {{"fecha", fecha}, {"nombre", nombre}, {"notas", notas}};
        if (cliente) c.push_back({"id_cliente", cliente});
        return conexion().insertar(QStringLiteral("llamadas"), c).id;
    }
    // "Buscar", then a click on the call's row: the card shows that call.
    static bool mostrar_llamada(Ficha_Llamadas& f, qint64 id)
    {
        if (!pulsar(f.Command_Buscar)) return false;
        int fila = 0;
        while (fila < f.grid_llamadas->filas() && f.grid_llamadas->id(fila) != id) ++fila;
        return pulsar_celda(f.grid_llamadas, fila, 2) && f.llamada_actual() == id;
    }
    static QStringList nombres(const Ficha_Llamadas& f)
    {
        QStringList r;
        for (int i = 0; i < f.grid_llamadas->filas(); ++i) r << f.grid_llamadas->texto(i, 2);
        return r;
    }
};

TEST_F(FichaLlamadas, DesdeElListadoDeClientesConSusDatosYSusLlamadas)
{
    const qint64 cliente = nuevo_cliente(
        QStringLiteral("Eva"), QStringLiteral("Gil"),
        {{"poblacion", "Ronda"}, {"provincia", "Málaga"}, {"email", "eva@x.es"}, {"telefono", "600111222"}});
    llamada(QDate(2026, 1, 5), QStringLiteral("Suya"), {}, cliente);
    llamada(QDate(2026, 1, 6), QStringLiteral("De otro"), {}, cliente + 1);
    g_clientes.id_cliente_actual = QString::number(cliente);
    g_listados.sql_listado.tipo = PresetListado::Tipo::LlamadasDeCliente;
    g_listados.sql_listado.id = QString::number(cliente);
    Ficha_Llamadas& f = pantalla<Ficha_Llamadas>();
    f.show();
    EXPECT_EQ(nombres(f), QStringList{"Suya"});
    EXPECT_EQ(f.Text_Llamada[1]->text(), "Eva Gil");
    EXPECT_EQ(f.Text_Llamada[2]->text(), "Ronda");
    EXPECT_EQ(f.Text_Llamada[3]->text(), "Málaga");
    EXPECT_EQ(f.Text_Llamada[4]->text(), "eva@x.es");
    EXPECT_EQ(f.Text_Llamada[5]->text(), "600111222");
    f.Text_Fecha->clear(); // stored today
    ASSERT_TRUE(pulsar(f.Command_Guardar));
    EXPECT_EQ(mensajes.textos(), QStringList{"La llamada ha sido almacenada correctamente."});
    EXPECT_EQ(f.Text_Fecha->text(), formato_fecha(QDate::currentDate()));
    const Consulta q = abrir_consulta(QStringLiteral("select * from llamadas order by id desc limit 1"));
    EXPECT_EQ(q.entero("id_cliente"), cliente);
    EXPECT_EQ(q.texto("fecha"), fecha_bd(QDate::currentDate()));
    EXPECT_EQ(q.texto("telefono"), "600111222");
    EXPECT_EQ(q.entero("id_casa"), 0);
}

// A call needs its caller's name, which blanks do not give, and a date: an empty box
// takes today, a typed text that is no date is refused as "Modificar" refuses it.
// Nothing is stored by a refusal.
TEST_F(FichaLlamadas, SinNombreOConUnaFechaQueNoEsFechaNoSeGuarda)
{
    Ficha_Llamadas& f = pantalla<Ficha_Llamadas>();
    f.show();
    const QString sin_nombre = QStringLiteral("Es necesario indicar el nombre para almacenar la llamada.");
    const QString fecha_mala = QStringLiteral("La fecha de la llamada no es válida.");
    struct Caso {
        QString nombre, fecha, dicho; // dicho "": stored
    };
    const Caso casos[] = {
        {"", "", sin_nombre},
        {"     ", "05/03/2026", sin_nombre},
        {"Eva Gil", "31/02/2026", fecha_mala},
        {"Eva Gil", "12abc", fecha_mala},
        {"Eva Gil", "05/03/2026", ""},
        {"Luis Mora", "  ", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.nombre + u'|' + c.fecha).toStdString());
        mensajes.vistos.clear();
        const int antes = abrir_consulta(QStringLiteral("select count(*) from llamadas")).valor(0, 0).toInt();
        f.Text_Llamada[1]->setText(c.nombre);
        f.Text_Fecha->setText(c.fecha);
        ASSERT_TRUE(pulsar(f.Command_Guardar));
        const int despues = abrir_consulta(QStringLiteral("select count(*) from llamadas")).valor(0, 0).toInt();
        if (!c.dicho.isEmpty()) {
            EXPECT_EQ(mensajes.textos(), QStringList{c.dicho});
            EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
            EXPECT_EQ(despues, antes);
            EXPECT_EQ(f.Text_Fecha->text(), c.fecha);
            continue;
        }
        EXPECT_EQ(mensajes.textos(), QStringList{"La llamada ha sido almacenada correctamente."});
        EXPECT_EQ(despues, antes + 1);
        const QDate dia = leer_fecha(c.fecha);
        const Consulta q = abrir_consulta(QStringLiteral("select * from llamadas order by id desc limit 1"));
        EXPECT_EQ(q.texto("nombre"), c.nombre);
        EXPECT_EQ(q.texto("fecha"), fecha_bd(dia.isValid() ? dia : QDate::currentDate()));
    }
    // A change may not blank the name either.
    ASSERT_TRUE(pulsar(f.Command_Buscar));
    ASSERT_TRUE(pulsar_celda(f.grid_llamadas, 0, 2));
    const qint64 id = f.llamada_actual();
    f.Text_Llamada[1]->setText(QStringLiteral("   "));
    ASSERT_TRUE(pulsar(f.Command_Modificar));
    EXPECT_EQ(mensajes.ultimo().texto, sin_nombre);
    EXPECT_FALSE(leer_llamada(id)->nombre.trimmed().isEmpty());
}

TEST_F(FichaLlamadas, ElCalendarioEligeUnDiaOUnIntervaloYLaBusquedaSuTexto)
{
    llamada(QDate(2007, 2, 1), QStringLiteral("Uno"));
    llamada(QDate(2007, 2, 3), QStringLiteral("Tres 50%"));
    llamada(QDate(2007, 2, 4), QStringLiteral("Cuatro"));
    Ficha_Llamadas& f = pantalla<Ficha_Llamadas>();
    f.show();
    EXPECT_EQ(f.grid_llamadas->filas(), 1); // nothing until a search
    ASSERT_TRUE(pulsar(f.Command_Buscar));
    EXPECT_EQ(nombres(f), (QStringList{"Cuatro", "Tres 50%", "Uno"}));
    struct Paso {
        QDate dia;
        QString etiqueta;
        QStringList esperado;
    };
    const Paso pasos[] = {
        {QDate(2007, 2, 1), "01/02/2007", {"Uno"}},
        {QDate(2007, 2, 3), "01/02/2007 - 03/02/2007", {"Tres 50%", "Uno"}},
        {QDate(2007, 2, 4), "04/02/2007", {"Cuatro"}},        // a third click: a new day
        {QDate(2007, 2, 1), "04/02/2007 - 01/02/2007", {""}}, // earlier second day: the empty row
    };
    for (const Paso& p : pasos) {
        emit f.Calendario->clicked(p.dia);
        EXPECT_EQ(f.Label_Fecha->text(), p.etiqueta);
        EXPECT_EQ(nombres(f), p.esperado) << p.etiqueta.toStdString();
    }
    mensajes.responder({Respuesta::Si});
    ASSERT_TRUE(pulsar(f.Picture_Restablecer));
    EXPECT_TRUE(f.Label_Fecha->isHidden());
    struct Caso {
        QString columna, texto;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"Nombre", "50%", {"Tres 50%"}},
        {"Nombre", "", {"Cuatro", "Tres 50%", "Uno"}}, // a column alone is no criterion
        {"", "Uno", {"Cuatro", "Tres 50%", "Uno"}},    // nor a text alone
    };
    for (const Caso& k : casos) {
        f.Combo_Buscar->setEditText(k.columna);
        f.Text_Buscar->setText(k.texto);
        ASSERT_TRUE(pulsar(f.Command_Buscar));
        EXPECT_EQ(nombres(f), k.esperado) << k.columna.toStdString() << "|" << k.texto.toStdString();
    }
    // A typed column that is none of the table's: reported, the list empty.
    mensajes.vistos.clear();
    f.Combo_Buscar->setEditText(QStringLiteral("Direccion"));
    f.Text_Buscar->setText(QStringLiteral("x"));
    ASSERT_TRUE(pulsar(f.Command_Buscar));
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error")));
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(FichaLlamadas, CargarUnaLlamadaSustituyeCadaCajaYModificarEscribeLaSuya)
{
    const qint64 a = llamada(QDate(2026, 3, 1), QStringLiteral("Con notas"), QStringLiteral("Notas de A"));
    const qint64 b = llamada(QDate(2026, 3, 2), QStringLiteral("Sin notas")); // notas Null
    Ficha_Llamadas& f = pantalla<Ficha_Llamadas>();
    f.show();
    ASSERT_TRUE(pulsar(f.Command_Buscar));
    ASSERT_EQ(f.grid_llamadas->id(1), a);
    ASSERT_TRUE(pulsar_celda(f.grid_llamadas, 1, 2));
    EXPECT_EQ(f.Text_Llamada_7->toPlainText(), "Notas de A");
    ASSERT_TRUE(pulsar_celda(f.grid_llamadas, 0, 2));
    EXPECT_EQ(f.llamada_actual(), b);
    EXPECT_EQ(f.Text_Llamada_7->toPlainText(), ""); // not A's text
    f.Text_Llamada[6]->setText(QStringLiteral("699"));
    ASSERT_TRUE(pulsar(f.Command_Modificar));
    EXPECT_EQ(leer_llamada(b)->notas, "");
    EXPECT_EQ(leer_llamada(b)->movil, "699");
    EXPECT_EQ(leer_llamada(a)->notas, "Notas de A");
    f.Text_Fecha->setText(QStringLiteral("31/02/2026"));
    ASSERT_TRUE(pulsar(f.Command_Modificar));
    EXPECT_EQ(mensajes.ultimo().texto, "La fecha de la llamada no es válida.");
    EXPECT_EQ(leer_llamada(b)->fecha, QDate(2026, 3, 2));

    ASSERT_TRUE(pulsar(f.Command_Eliminar));
    EXPECT_EQ(mensajes.ultimo().texto, "Los datos se han eliminado correctamente");
    EXPECT_FALSE(leer_llamada(b));
    ASSERT_TRUE(pulsar(f.Command_Eliminar));
    EXPECT_EQ(mensajes.ultimo().texto, "No se ha podido encontrar el registro, vuelva a seleccionarlo");
}

// A call's property is known by its id, not by the address its list shows: one whose
// stored address holds a line separator, chosen for a new call, is stored with it, and
// the call reopened keeps it after "Modificar" of another box; as a plain one does.
TEST_F(FichaLlamadas, LaViviendaDeUnaLlamadaSeConocePorSuIdNoPorElTextoQueMuestra)
{
    const qint64 llana = nueva_casa(QStringLiteral("R1"), QStringLiteral("Avenida Sol 3"));
    const qint64 separada = nueva_casa(QStringLiteral("R2"),
                                       QStringLiteral("Calle") + QChar(0x2028) + QStringLiteral("Mayor"));
    for (const qint64 casa : {llana, separada}) {
        SCOPED_TRACE(casa == llana ? "plain address" : "address with a separator");
        qint64 id = 0;
        {
            Ficha_Llamadas& f = pantalla<Ficha_Llamadas>();
            f.show();
            ASSERT_TRUE(reescribir(f.Text_Llamada[1], QStringLiteral("Eva Gil")));
            ASSERT_TRUE(escoger(f.Combo_Casa, f.Combo_Casa->findData(casa)));
            mensajes.vistos.clear();
            ASSERT_TRUE(pulsar(f.Command_Guardar));
            EXPECT_EQ(mensajes.textos(), QStringList{"La llamada ha sido almacenada correctamente."});
            id = abrir_consulta(QStringLiteral("select max(id) as id from llamadas")).entero("id");
            EXPECT_EQ(leer_llamada(id)->id_casa, casa);
            delete &f;
        }
        Ficha_Llamadas& f = pantalla<Ficha_Llamadas>();
        f.show();
        ASSERT_TRUE(mostrar_llamada(f, id));
        ASSERT_TRUE(reescribir(f.Text_Llamada[5], QStringLiteral("600")));
        ASSERT_TRUE(pulsar(f.Command_Modificar));
        EXPECT_EQ(leer_llamada(id)->telefono, "600");
        EXPECT_EQ(leer_llamada(id)->id_casa, casa);
        delete &f;
    }
}

// An address typed over the property chosen, the box then left by Enter, Tab or
// "Guardar" itself: the call is stored with the property the box shows (its stored
// address holding a line separator, shown as a blank; the address of an active and a
// withdrawn property, in any case, the active one, the list's entry); a text of no
// property stores none.
TEST_F(FichaLlamadas, LaLlamadaSeGuardaConLaViviendaQueMuestraLaCaja)
{
    const qint64 elegida = nueva_casa(QStringLiteral("R1"), QStringLiteral("Avenida Sol 3"));
    const qint64 entrada = nueva_casa(QStringLiteral("R2"), QStringLiteral("Calle\u2028Mayor"));
    const qint64 activa = casas_gemelas();
    for (const Tecleo& t : tecleos()) {
        SCOPED_TRACE(t.nombre);
        Ficha_Llamadas& f = pantalla<Ficha_Llamadas>();
        f.show();
        ASSERT_TRUE(activar_ventana(&f));
        ASSERT_TRUE(reescribir(f.Text_Llamada[1], QStringLiteral("Eva Gil")));
        ASSERT_TRUE(escoger_dato(f.Combo_Casa, elegida));
        ASSERT_TRUE(teclear_en_lista(f.Combo_Casa, texto_tecleado(t, QStringLiteral("Calle Mayor")), t.salida));
        mensajes.vistos.clear();
        ASSERT_TRUE(pulsar(f.Command_Guardar));
        EXPECT_EQ(mensajes.textos(), QStringList{"La llamada ha sido almacenada correctamente."});
        const qint64 id = abrir_consulta(QStringLiteral("select max(id) as id from llamadas")).entero("id");
        EXPECT_EQ(leer_llamada(id)->id_casa, !t.conocida ? 0 : t.texto == Texto::Entrada ? entrada : activa);
        delete &f;
    }
}

// A call shown after one whose stored name the boxes show alike ("Ana Gil" after
// "Ana⟨U+2028⟩Gil") keeps its own name when only its phone is changed, and the other
// way round.
TEST_F(FichaLlamadas, UnaLlamadaMostradaTrasOtraGuardaSuPropioNombre)
{
    const QString separado = QStringLiteral("Ana") + QChar(0x2028) + QStringLiteral("Gil");
    const QString llano = QStringLiteral("Ana Gil");
    const qint64 a = llamada(QDate(2026, 3, 1), separado);
    const qint64 b = llamada(QDate(2026, 3, 2), llano);
    Ficha_Llamadas& f = pantalla<Ficha_Llamadas>();
    f.show();
    ASSERT_TRUE(pulsar(f.Command_Buscar));
    ASSERT_EQ(f.grid_llamadas->id(0), b);
    for (const auto& [primera, segunda] : {std::pair{0, 1}, std::pair{1, 0}}) {
        ASSERT_TRUE(pulsar_celda(f.grid_llamadas, primera, 2));
        ASSERT_TRUE(pulsar_celda(f.grid_llamadas, segunda, 2));
        ASSERT_TRUE(reescribir(f.Text_Llamada[5], QStringLiteral("60%1").arg(segunda)));
        ASSERT_TRUE(pulsar(f.Command_Modificar));
        EXPECT_EQ(leer_llamada(f.llamada_actual())->telefono, QStringLiteral("60%1").arg(segunda));
    }
    EXPECT_EQ(leer_llamada(a)->nombre, separado);
    EXPECT_EQ(leer_llamada(b)->nombre, llano);
}

// What the user did not edit goes back byte for byte: a value longer than any box, one
// whose separator or NUL a box shows as a blank, the notes' CR LF or U+2028 a line feed.
// Every text of the call holds the value, only the mobile typed over, "Modificar".
TEST_F(FichaLlamadas, ModificarOtroCampoDejaCadaTextoComoSeLeyo)
{
    const char* const columnas[] = {"nombre", "poblacion", "provincia", "email", "telefono", "notas"};
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        SCOPED_TRACE(que);
        const qint64 id = llamada(QDate(2026, 3, 1), valor, valor);
        for (const char* c : columnas)
            ejecutar_sql(QStringLiteral("update llamadas set %1 = ? where id = ?").arg(c), {valor, id});
        QStringList antes;
        for (const char* c : columnas) antes << bytes_guardados("llamadas", c, id);
        Ficha_Llamadas& f = pantalla<Ficha_Llamadas>();
        f.show();
        ASSERT_TRUE(mostrar_llamada(f, id));
        ASSERT_TRUE(reescribir(f.Text_Llamada[6], QStringLiteral("699")));
        mensajes.vistos.clear();
        ASSERT_TRUE(pulsar(f.Command_Modificar));
        EXPECT_EQ(leer_llamada(id)->movil, "699");
        for (int i = 0; i < antes.size(); ++i)
            EXPECT_EQ(bytes_guardados("llamadas", columnas[i], id), antes[i]) << columnas[i];
        delete &f;
        ejecutar_sql("delete from llamadas");
    }
}

TEST_F(FichaLlamadas, NuevaConUnClienteEnlazadoPregunta)
{
    llamada(QDate(2026, 3, 1), QStringLiteral("A"));
    g_clientes.id_cliente_actual = QStringLiteral("12");
    Ficha_Llamadas& f = pantalla<Ficha_Llamadas>();
    f.show();
    ASSERT_TRUE(pulsar(f.Command_Buscar));
    ASSERT_TRUE(pulsar_celda(f.grid_llamadas, 0, 2));
    mensajes.responder({Respuesta::No});
    ASSERT_TRUE(pulsar(f.Command_Nuevo));
    EXPECT_EQ(mensajes.ultimo().texto, "El identificador ha sido eliminado.");
    EXPECT_TRUE(g_clientes.id_cliente_actual.isEmpty());
    EXPECT_FALSE(f.Command_Guardar->isHidden());
    EXPECT_TRUE(f.Text_Llamada[1]->text().isEmpty());
}

// The search an arrow key on the column box starts gives the focus back to that box
// once the list is filled, so a second arrow key steps on from there.
TEST_F(FichaLlamadas, TrasBuscarConUnaFlechaLaSiguienteSigueEnLaCaja)
{
    llamada(QDate(2026, 1, 5), QStringLiteral("Ana"));
    Ficha_Llamadas& f = pantalla<Ficha_Llamadas>();
    f.show();
    ASSERT_TRUE(activar_ventana(&f));
    ASSERT_TRUE(escoger(f.Combo_Buscar, 0));
    ASSERT_TRUE(tecla(f.Combo_Buscar, Qt::Key_Down));
    EXPECT_EQ(f.Combo_Buscar->currentIndex(), 1);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_EQ(foco, f.Combo_Buscar);
    QTest::keyClick(foco, Qt::Key_Down);
    EXPECT_EQ(f.Combo_Buscar->currentIndex(), 2);
    EXPECT_TRUE(f.isEnabled());
}

} // namespace
