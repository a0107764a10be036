#pragma once
// Ficha_Propietario: the property card, on which a property and its owner (one
// casas row) are entered, shown, priced by season and saved.

#include "core/cajas.h"
#include "core/pantalla.h"
#include "properties/casas_datos.h"

#include <QHash>
#include <QSet>
#include <array>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace velmora {

class Ficha_Propietario : public Pantalla {
    Q_OBJECT
public:
    Ficha_Propietario();

    // --- owner block ---------------------------------------------------------------
    std::array<CajaTexto*, 11> Text_Propietario{};
    std::array<QRadioButton*, 4> Estado_Civil{};
    QGroupBox* Frame_Estado_Civil = nullptr;
    QPushButton* Picture_Buscar_Propietario = nullptr;
    QPushButton* Picture_Mostrar_Datos = nullptr;
    QPushButton* Picture_Ocultar_Datos = nullptr;

    // --- property block ----------------------------------------------------------------
    QTabWidget* SSTab = nullptr;
    QWidget* Frame_Ficha = nullptr;
    QWidget* Frame_Observaciones = nullptr;
    QWidget* Frame_Tarifas = nullptr;
    std::array<CajaTexto*, 16> Text_Vivienda{};
    Desplegable* Combo_Tipo = nullptr;
    Desplegable* Combo_Certificado = nullptr;
    Desplegable* Combo_Poblacion = nullptr;
    std::array<QRadioButton*, 3> Opcion_Aire{};
    std::array<QRadioButton*, 2> Opcion_Terraza{};
    std::array<QRadioButton*, 3> Opcion_Garaje{};
    std::array<QRadioButton*, 2> Modo{};
    CajaTexto* Text_Impuesto = nullptr;
    QLabel* Label_Retencion = nullptr; // Label3(16) "% Retencion:"
    QLabel* Label_Precio = nullptr;
    CajaVariasLineas* Text_Observaciones = nullptr;
    QLabel* Picture_Img = nullptr;

    QPushButton* Guardar_Casa = nullptr;
    QPushButton* Modificar_Casa = nullptr;
    QPushButton* Command_Nuevo_Inmueble = nullptr;
    QPushButton* Command_Eliminar_Inmueble = nullptr;
    QPushButton* Command_Imprimir = nullptr;
    QPushButton* Command_Tipo = nullptr;
    QPushButton* Command_Certificado = nullptr;
    QPushButton* Command_Provincia = nullptr;
    QPushButton* Calcular_Precio = nullptr;
    QPushButton* Picture_Fotos = nullptr;
    QPushButton* Picture_Inventario = nullptr;
    QPushButton* Picture_Alquilar = nullptr;
    QPushButton* Picture_Documentos = nullptr;
    QPushButton* Picture_Carpeta_Poblaciones = nullptr;

    QMenu* Opciones = nullptr;
    std::array<QAction*, 5> Menu_Opciones{};

    // --- season prices (Tarifas tab) ------------------------------------------------------
    QTableWidget* grid_temporadas = nullptr;
    CajaTexto* Text_Temporada = nullptr;
    QPushButton* Command_Añadir = nullptr;
    QLabel* Label_Temporadas = nullptr;
    QGroupBox* Frame_Añadir = nullptr;
    QListWidget* List_Combo = nullptr;
    CajaTexto* Text_Opcion = nullptr;
    QPushButton* Command_Guardar = nullptr;
    QPushButton* Command_Modificar = nullptr;
    QPushButton* Command_Eliminar = nullptr;
    QPushButton* Command_Nuevo = nullptr;
    QPushButton* Command_Cerrar = nullptr;

    // --- the card's own values ----------------------------------------------------------------
    QString id_casa_ficha; // the property shown; "" on a new card
    QString foto_actual;
    bool cambios_propietario = false;
    QString nombre_copiado, apellidos_copiado, telefono_copiado;
    bool abierta = false; // shown by one of the openers, not yet closed
    // What each column's control held when the card showed the stored row (or last saved
    // it): empty on a new card.
    QHash<QString, QString> mostrados;

    // Fills the card from a stored row in the existing-property mode.
    void mostrar_casa(const Casa& casa);
    void mostrar_importes(const Casa& casa);
    // The empty card of a new property, as the main window opens it.
    void mostrar_nueva();
    void ver_fotos();

    // Handlers.
    void Guardar_Casa_Click();
    void Modificar_Casa_Click() { Guardar_Casa_Click(); }
    void Command_Nuevo_Inmueble_Click();
    void Calcular_Precio_Click();
    void Combo_Tipo_Click();
    void Command_Tipo_Click();
    void Command_Certificado_Click();
    void Command_Provincia_Click();
    void Picture_Carpeta_Poblaciones_Click();
    void Combo_Poblacion_Click(int indice);
    void Picture_Buscar_Propietario_Click();
    void Picture_Mostrar_Datos_Click();
    void Picture_Ocultar_Datos_Click();
    void Picture_Fotos_Click();
    void Picture_Img_Click();
    void Picture_Alquilar_Click();
    void Picture_Inventario_Click();
    void Picture_Documentos_Click();
    void Command_Eliminar_Inmueble_Click();
    void Command_Imprimir_Click();
    void Menu_Opciones_Click(int indice);

    // Season prices.
    void SSTab_Click(int pestana);
    void grid_temporadas_Click(int fila, int columna);
    void Text_Temporada_Enter();
    void Command_Añadir_Click();
    void List_Combo_Click();
    void Command_Nuevo_Click();
    void Command_Guardar_Click();
    void Command_Modificar_Click();
    void Command_Eliminar_Click();
    void Command_Cerrar_Click();

    // What each casas column's control holds, by column name.
    QHash<QString, QString> valores_en_pantalla() const;
    // The columns whose control the user changed since the stored row was shown.
    QSet<QString> columnas_cambiadas() const;

protected:
    void cargar() override;
    void activar() override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QButtonGroup* grupo_estado_civil = nullptr;
    QButtonGroup* grupo_aire = nullptr;
    QButtonGroup* grupo_terraza = nullptr;
    QButtonGroup* grupo_garaje = nullptr;
    QButtonGroup* grupo_modo = nullptr;
    bool temporadas_cargadas = false; // the grid holds the catalogue since the tab was first shown

    void crear_bloque_propietario(QWidget* c);
    void crear_bloque_inmueble(QWidget* c);
    void crear_tarifas();
    void colorear_ficha_casa();
    void limpiar_ficha_casa();
    void rellenar_combo_tipo();
    void rellenar_combo_certificado();
    void modo_casa_guardada();
    void enmascarar_propietario(bool ocultar);
    void copiar_propietario();
    Propietario propietario_en_pantalla() const;
    std::optional<Casa> leer_pantalla();
    std::optional<QVector<ImporteTemporada>> leer_importes();
    QString nombre_importe(int caja) const;
    void propagar_propietario();
    void preparar_grid_temporadas();
    void rellenar_grid_temporadas();
    void rellenar_lista_temporadas();
    void abrir_editor_importe(int fila);
};

} // namespace velmora
