// The company the listing tests list: three groups (one with a name of the column's full width),
// employees in four sections (some not under attendance control), and a user who sees sections 1
// and 2.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report_lines.h"

namespace listingtest {

inline constexpr const char* kListingRows = R"sql(
insert into tablas (tipo_tabla, codigo_tab, nombre_tab, nombre_aux) values
  (4, 1, 'Grupo uno', 'Compañía Brelvo Ltda.'),
  (4, 2, 'Grupo dos', 'Refractarios del Sur S.A.'),
  (4, 3, 'Grupo tres', 'Sociedad Comercial e Industrial de Materiales Refractario SA'),
  (7, 1, 'Hornos', ''), (7, 2, 'Moldeo', ''), (7, 3, 'Bodega', ''), (7, 4, 'Gerencia', '');
insert into operario (rut, digito_verif, codi_oper, nom_oper, codi_grupo, codi_seccion, ope_activo, l_ctrl_presencial) values
  ('12345678', '5', 42, 'MUÑOZ PÉREZ, JUAN', 1, 4, 1, 1),
  ('11111111', '1', 11, 'CASTRO ROJAS, ANA', 2, 1, 1, 1),
  ('22222222', '2', 22, 'ARAYA SOTO, LUIS', 1, 2, 1, 1),
  ('33333333', '3', 33, 'BRAVO DÍAZ, EVA', 1, 1, 1, 1),
  ('44444444', '4', 44, 'ZAPATA LEÓN, RAÚL', 1, 3, 1, 1),
  ('55555555', '5', 55, 'ACUÑA VERA, PEDRO', 1, 1, 0, 1),
  ('66666666', '6', 66, 'ABARCA TAPIA, ROSA', 1, 2, 1, 0),
  ('77777777', '7', 77, 'LARA MORA, IVÁN', 3, 4, 1, 1);
insert into usuarios (usuario, l_activo, acc_seccion_horalis) values ('jefe', 1, '1,2'), ('nadie', 1, '');
)sql";

// The day shift Monday to Friday through July; punches of clock code 78000042 (RUT 12345678,
// code 42) on Monday (the third entered by hand) and Thursday (one missing); a leave on Tuesday;
// a holiday on Wednesday.
inline std::string listing_days() {
  std::string sql = "insert into turnos_definicion (codi_turno, desc_turno) values ('DIA', 'Día');\n";
  for (const char* day : {"lun", "mar", "mie", "jue", "vie"}) {
    const std::string d = day;
    sql += "update turnos_definicion set l_labora_" + d + " = 1, hora_ent_fab_" + d + " = '08:00', hora_sal_col_" + d +
           " = '13:00', hora_ent_col_" + d + " = '14:00', hora_sal_fab_" + d + " = '18:00';\n";
  }
  return sql + R"sql(
insert into turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno) values ('12345678', '2019-07-01', '2019-07-31', 'DIA');
insert into marcas_reloj (rut, fecha, hora, tipo, l_original) values
  ('78000042', '2019-07-01', '08:07', 'E', 1), ('78000042', '2019-07-01', '13:02', 'S', 1),
  ('78000042', '2019-07-01', '13:58', 'E', 0), ('78000042', '2019-07-01', '19:20', 'S', 1),
  ('78000042', '2019-07-04', '08:01', 'E', 1), ('78000042', '2019-07-04', '13:00', 'S', 1),
  ('78000042', '2019-07-04', '18:30', 'S', 1);
insert into feriados_asignacion (fecha, descripcion) values ('2019-07-03', 'Feriado de prueba');
insert into permisos_definicion (codi_permiso, desc_permiso) values ('LMED', 'Licencia médica');
insert into permisos_asignacion (rut, fecha_inicio, fecha_fin, codi_permiso) values ('12345678', '2019-07-02', '2019-07-02', 'LMED');
)sql";
}

// The company of kListingRows with the days of listing_days(), and the user gerente, who sees
// section 4 only: that of MUÑOZ PÉREZ, JUAN (RUT 12345678).
inline std::string section_four_company() {
  return std::string(kListingRows) + listing_days() +
         "insert into usuarios (usuario, l_activo, acc_seccion_horalis) values ('gerente', 1, '4');\n";
}

// The day shift of listing_days() as the listing's schedule line shows it.
inline const std::string kDayShift = "<DIA > Entrada:08:00  Sal.Colac.:13:00  Ent.Colac.:14:00  Salida:18:00";
// Monday's totals: presence, work, lateness and overtime.
inline const std::string kMondayTotals = "10:17    08:57    00:07    01:20";

// Monday 1 July of listing_days() as the listing prints it: the blank line and the schedule that
// open the period, then the four punches (the third entered by hand), the totals on the last.
inline std::vector<std::string> listed_monday() {
  return {"",
          "Horario ==> " + kDayShift,
          line({{0, "Lun"}, {4, "01/07/2019"}, {17, "E"}, {19, "08:07"}}),
          line({{0, "Lun"}, {4, "01/07/2019"}, {17, "S"}, {19, "13:02"}}),
          line({{0, "Lun"}, {4, "01/07/2019"}, {15, "*"}, {17, "E"}, {19, "13:58"}}),
          line({{0, "Lun"}, {4, "01/07/2019"}, {17, "S"}, {19, "19:20"}, {30, kMondayTotals}})};
}

// The footer of a period in which a Monday like that one is the only day with totals.
inline std::vector<std::string> monday_footer(std::string_view name = "MUÑOZ PÉREZ, JUAN") {
  return footer(line({{30, "10:17"}, {39, "08:57"}, {48, "00:07"}, {57, "01:20"}}), name);
}

}  // namespace listingtest
