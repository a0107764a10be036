// A card's save runs beside the windows: with the check that the windows' thread never
// touches the disk on (VELMORA_VIGILAR_DISCO), each card is filled as the user fills it and
// its button pressed; the row is stored and the windows' thread touched no disk from the
// press to the card's message. Behind another workstation's write the save shows the
// wait's window and stores once.
#include "core/registro_pantallas.h"
#include "core/registro_paradas.h"
#include "data/base_datos.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "settings/ajustes_servicios.h"
#include "support/entorno.h"
#include "support/espera_vigilada.h"
#include "support/filas.h"
#include "support/otro_puesto.h"
#include "support/pulsar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>

#include <functional>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class GuardarFichas : public EntornoPrueba {
protected:
    void TearDown() override
    {
        dejar_de_vigilar_disco();
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
};

// What a card needs to save: how it is opened (by its registered name when none), the
// boxes to type in (by name), the button pressed and the rows the save leaves where
// `cuenta` looks.
struct Ficha {
    const char* pantalla;
    std::function<void()> abrir;
    std::vector<std::pair<const char*, const char*>> cajas;
    const char* boton;
    const char* cuenta;
};

const std::vector<Ficha>& fichas()
{
    static const std::vector<Ficha> f = {
        {"Ficha_Clientes",
         {},
         {{"Text_Cliente_0", "Ana"}, {"Text_Cliente_2", "Pérez Gil"}},
         "Boton_Guardar_Cliente",
         "select count(*) from clientes where nombre = 'Ana' and apellidos = 'Pérez Gil'"},
        {"Ficha_Avisos",
         [] {
             g_casas.id_casa_preseleccionada = QString::number(nueva_casa(QStringLiteral("R1"), "Calle Luna 1"));
             g_casas.direccion_casa_preseleccionada = QStringLiteral("Calle Luna 1");
             abrir_pantalla(QStringLiteral("Ficha_Avisos"), nullptr);
         },
         {{"Text_Avisos_1", "05/03/2026"}},
         "Command_Guardar",
         "select count(*) from avisos where fecha_aviso = '2026-03-05'"},
        {"Ficha_Llamadas",
         {},
         {{"Text_Llamada_1", "Eva Gil"}, {"Text_Fecha", "05/03/2026"}},
         "Command_Guardar",
         "select count(*) from llamadas where nombre = 'Eva Gil'"},
        {"Ficha_Guia_Telefono",
         {},
         {{"Text_Datos_0", "Fontanería Sur"}},
         "Command_Guardar",
         "select count(*) from guia_telefono where nombre = 'Fontanería Sur'"},
        {"Ficha_Poblaciones",
         [] { abrir_ficha_poblaciones(nullptr); },
         {{"Text_Provincia", "Provincia Nueva"}},
         "Command_Guardar_Provincia",
         "select count(*) from provincias where provincia = 'Provincia Nueva'"},
        {"Ficha_Combos",
         [] { abrir_ficha_combos(QStringLiteral("Combo_Tipo"), nullptr); },
         {{"Text_Opcion", "Ático"}},
         "Command_Guardar",
         "select count(*) from menu_combos where texto_combo = 'Ático'"},
    };
    return f;
}

void escribir_en(QDialog& d, const char* nombre, const char* texto)
{
    const QString t = QString::fromUtf8(texto);
    if (auto* e = d.findChild<QLineEdit*>(QLatin1String(nombre))) e->setText(t);
    else if (auto* v = d.findChild<QPlainTextEdit*>(QLatin1String(nombre))) v->setPlainText(t);
    else if (auto* c = d.findChild<QComboBox*>(QLatin1String(nombre))) c->setEditText(t);
    else ADD_FAILURE() << "no box " << nombre;
}

int contar(const char* sql) { return abrir_consulta(QString::fromUtf8(sql)).valor(0, 0).toInt(); }

// Each card, filled and saved: its row is stored once, its message came, and the
// windows' thread touched no disk from the press on.
TEST_F(GuardarFichas, CadaFichaGuardaSinTocarElDiscoEnElHiloDeLasVentanas)
{
    for (const Ficha& f : fichas()) {
        SCOPED_TRACE(f.pantalla);
        const int antes = contar(f.cuenta);
        QStringList lineas;
        bool pulsado = false;
        mensajes.vistos.clear();
        mensajes.responder({Respuesta::No});
        modal.pasos.clear();
        modal.pasos.push_back([&](QDialog& d) {
            for (const auto& [caja, texto] : f.cajas) escribir_en(d, caja, texto);
            auto* boton = d.findChild<QAbstractButton*>(QLatin1String(f.boton));
            if (!boton) {
                ADD_FAILURE() << "no button " << f.boton;
                return int(QDialog::Rejected);
            }
            vigilar_disco([&](const QString& l) { lineas << l; });
            pulsado = pulsar(boton);
            dejar_de_vigilar_disco();
            return int(QDialog::Rejected);
        });
        if (f.abrir) f.abrir();
        else ASSERT_TRUE(abrir_pantalla(QLatin1String(f.pantalla), nullptr));
        cerrar_pantallas_abiertas();
        modal.pasos.clear();
        EXPECT_TRUE(pulsado);
        EXPECT_EQ(contar(f.cuenta), antes + 1) << mensajes.textos().join(u'|').toStdString();
        EXPECT_FALSE(mensajes.vistos.empty());
        EXPECT_TRUE(lineas.isEmpty()) << lineas.join(u'\n').toStdString();
    }
}

// The client card's "Guardar" while another workstation holds a write: the wait's window
// tells it, a click meanwhile goes to no one, and once the other workstation commits the
// client is stored once and only then is the user told.
TEST_F(GuardarFichas, ElGuardadoDetrasDeOtroPuestoEsperaYGuardaUnaVez)
{
    OtroPuesto otro(conexion().ruta());
    VistoTrasOtroPuesto visto;
    modal.pasos.push_back([&](QDialog& d) {
        escribir_en(d, "Text_Cliente_0", "Ana");
        escribir_en(d, "Text_Cliente_2", "Pérez Gil");
        visto = hacer_tras_otro_puesto(otro, [&] {
            mensajes.responder({Respuesta::No});
            EXPECT_TRUE(pulsar(d.findChild<QAbstractButton*>(QStringLiteral("Boton_Guardar_Cliente"))));
        });
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Clientes"), nullptr));
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_TRUE(visto.solto) << "the save did not wait for the other workstation";
    EXPECT_TRUE(visto.ventana) << "the wait's window did not show";
    EXPECT_EQ(visto.pulsaciones, 0);
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("El cliente ha sido añadido correctamente ¿Desea Añadir otro Cliente?")});
    EXPECT_EQ(contar("select count(*) from clientes where nombre = 'Ana' and apellidos = 'Pérez Gil'"), 1);
    EXPECT_EQ(otro.pedir(QStringLiteral("pragma integrity_check")), "ok ok");
}

} // namespace
