-- Demo data: Refractarios Brelvo Ltda., a refractory-brick maker with plants in Lo Espejo and
-- Coronel, offices in Providencia and an installation crew at El Teniente.
--
-- Load after schema.sql into the same database (db::run_script_file, or the command-line client
-- with --default-character-set=utf8mb4). Everything here is fixed text or computed from fixed
-- text, so every load gives the same rows. The punches cover Monday 16/11/2026 to Saturday
-- 12/12/2026; the demo is meant to be shown on or around 13/12/2026.
--
-- Demo users and their passwords are listed in DEMO_USERS.md beside this file.

-- Groups (companies), sections and workplaces.
INSERT INTO tablas (tipo_tabla, codigo_tab, nombre_tab, nombre_aux) VALUES
  (4, 1, 'Refractarios Brelvo',  'Refractarios Brelvo Ltda.'),
  (4, 2, 'Montajes Brelvo',      'Montajes Refractarios Brelvo SpA'),
  (4, 3, 'Transportes Brelvo',   'Transportes y Logística Brelvo Ltda.'),
  (7, 1, 'Administración y Finanzas', ''),
  (7, 2, 'Producción Hornos',         ''),
  (7, 3, 'Prensado y Moldeo',         ''),
  (7, 4, 'Mantención',                ''),
  (7, 5, 'Bodega y Despacho',         ''),
  (7, 6, 'Control de Calidad',        ''),
  (7, 12, 'Montaje Industrial',       ''),
  (8, 1, 'Planta Lo Espejo',     'Av. Lo Espejo 01565, Lo Espejo'),
  (8, 2, 'Planta Coronel',       'Camino a Lota km 3, Coronel'),
  (8, 3, 'Oficina Providencia',  'Av. Providencia 1208, of. 501'),
  (8, 4, 'Faena El Teniente',    'Campamento Colón, Machalí');

-- Employees. RUTs carry their modulo-11 check digits; codes run from 1 to 999.
INSERT INTO operario (rut, digito_verif, codi_oper, nom_oper, codi_grupo, codi_seccion, codi_lugar,
                      ope_activo, l_ctrl_presencial) VALUES
  ('18295609', '0', 1, 'Brelvo Ugarte Rodrigo Andrés', 1, 1, 3, 1, 0),
  ('15934983', '7', 11, 'Valenzuela Pinto María Soledad', 1, 1, 3, 1, 1),
  ('11256727', '5', 13, 'Fuentes Araya Claudia Andrea', 1, 1, 3, 1, 1),
  ('11488636', 'K', 23, 'Sepúlveda Núñez Héctor Iván', 1, 1, 3, 1, 0),
  ('11792965', '5', 38, 'Cárdenas Oyarzún Paula Francisca', 1, 1, 3, 1, 1),
  ('19004134', '4', 53, 'Espinoza Castillo Ignacio Tomás', 1, 1, 1, 1, 1),
  ('17604178', '1', 60, 'Muñoz Rojas José Miguel', 1, 2, 1, 1, 1),
  ('13107823', '4', 71, 'González Contreras Luis Alberto', 1, 2, 1, 1, 1),
  ('17734011', '1', 74, 'Rojas Vergara Pedro Antonio', 1, 2, 1, 1, 1),
  ('13879079', '7', 107, 'Díaz Morales Cristián Eduardo', 1, 2, 1, 1, 1),
  ('21224222', '5', 117, 'Soto Henríquez Manuel Jesús', 1, 2, 1, 1, 1),
  ('11550274', '3', 119, 'Contreras Lagos Víctor Hugo', 1, 2, 1, 1, 1),
  ('11330376', 'K', 124, 'Silva Riquelme Patricio Alejandro', 1, 2, 1, 1, 1),
  ('14824824', '9', 136, 'Martínez Jara Sebastián Ignacio', 1, 2, 1, 1, 1),
  ('11316354', '2', 216, 'Sánchez Bravo Marcelo Andrés', 1, 2, 1, 1, 1),
  ('12454841', '1', 217, 'Reyes Fuentealba Óscar Javier', 1, 2, 2, 1, 1),
  ('13122217', '3', 280, 'Torres Alarcón Felipe Nicolás', 1, 2, 2, 1, 1),
  ('13285646', 'K', 292, 'Núñez Carrasco Ana María', 1, 3, 1, 1, 1),
  ('15669180', '1', 294, 'Castro Ibáñez Jorge Luis', 1, 3, 1, 1, 1),
  ('11677503', '4', 326, 'Gutiérrez Salinas Daniela Paz', 1, 3, 1, 1, 1),
  ('20253203', '9', 350, 'Pizarro Campos Juan Pablo', 1, 3, 1, 1, 1),
  ('21754455', '6', 354, 'Álvarez Tapia Francisco Javier', 1, 3, 1, 1, 1),
  ('11198509', 'K', 361, 'Vásquez Figueroa Camila Ignacia', 1, 3, 2, 1, 1),
  ('20614136', '0', 365, 'Ramírez Orellana Mauricio Esteban', 1, 3, 2, 1, 1),
  ('21776117', '4', 428, 'Carrasco Peña Rodrigo Alonso', 1, 3, 2, 1, 1),
  ('11755502', 'K', 476, 'Pérez Soto Juan Carlos', 1, 4, 1, 1, 1),
  ('21638238', '2', 483, 'Hernández Muñoz Carlos Alberto', 1, 4, 1, 1, 1),
  ('17564823', '2', 529, 'Morales Saavedra Gonzalo Andrés', 1, 4, 1, 1, 1),
  ('17211296', 'K', 539, 'Jara Bustos Luis Felipe', 1, 4, 2, 1, 1),
  ('19737175', '7', 568, 'Araya Cortés Nelson Enrique', 1, 4, 2, 1, 1),
  ('11539391', 'K', 600, 'Fernández Leiva Ricardo Antonio', 1, 4, 1, 1, 1),
  ('18489819', '5', 608, 'López Zúñiga Marco Antonio', 3, 5, 1, 1, 1),
  ('10036524', '3', 609, 'Flores Navarro Ramón Ernesto', 3, 5, 1, 1, 1),
  ('21653927', '3', 635, 'Herrera Gallardo Pablo Andrés', 3, 5, 1, 1, 1),
  ('20326368', '6', 713, 'Navarro Yáñez Cristóbal Matías', 3, 5, 2, 1, 1),
  ('16305478', '7', 741, 'Cortés Muñoz Alejandra Beatriz', 1, 5, 1, 1, 1),
  ('20645108', '4', 764, 'Olivares Bórquez Iván Rodrigo', 3, 5, 2, 1, 1),
  ('12082724', '3', 793, 'Tapia Sandoval Verónica Andrea', 1, 6, 1, 1, 1),
  ('19184208', '1', 794, 'Saavedra Ortiz Mónica Alejandra', 1, 6, 1, 1, 1),
  ('21352260', '4', 801, 'Bustos Cáceres Álvaro Sebastián', 1, 6, 2, 1, 1),
  ('17044154', '0', 803, 'Figueroa Lillo Javiera Constanza', 1, 6, 1, 1, 1),
  ('13943481', '1', 819, 'Quezada Maldonado Hugo Armando', 2, 12, 4, 1, 1),
  ('18482958', '4', 845, 'Vergara Lobos Cristian Rolando', 2, 12, 4, 1, 1),
  ('11467163', '0', 881, 'Aguilera Ñancupil Eduardo Antonio', 2, 12, 4, 1, 1),
  ('12991426', '2', 895, 'Riquelme Huenchumilla Jaime Osvaldo', 2, 12, 4, 1, 1),
  ('12253598', '3', 898, 'Cáceres Toledo Fabián Alejandro', 2, 12, 4, 1, 1),
  ('13840516', '8', 901, 'Lagos Pacheco Rubén Darío', 2, 12, 4, 1, 1),
  ('20657198', '5', 902, 'Ibáñez Sotomayor Germán Patricio', 2, 12, 4, 1, 1),
  ('11642230', '1', 905, 'Salinas Poblete Sergio Hernán', 2, 12, 4, 1, 1),
  ('20121339', '8', 928, 'Campos Villalobos Marta Eugenia', 1, 1, 3, 1, 1),
  ('20081077', '5', 936, 'Orellana Vidal Raúl Humberto', 1, 2, 1, 0, 1),
  ('17321907', '5', 975, 'Leiva Carvajal Teresa del Carmen', 3, 5, 1, 0, 1);

-- Clock codes registered for everybody but three (the browser's Ctrl+F10 registers them).
UPDATE operario SET codi_reloj = concat(right(rut, 2), lpad(codi_oper, 6, '0'))
 WHERE rut NOT IN ('21224222', '20121339', '11642230');

-- Shifts: day shifts with punched and unpunched lunch, a Saturday half day, a night shift that
-- crosses midnight, an afternoon shift and an automatic one.
INSERT INTO turnos_definicion (codi_turno, desc_turno, l_labora_lun, hora_ent_fab_lun, hora_sal_col_lun, hora_ent_col_lun, hora_sal_fab_lun, l_mar_col_lun, l_mar_aut_lun, l_labora_mar, hora_ent_fab_mar, hora_sal_col_mar, hora_ent_col_mar, hora_sal_fab_mar, l_mar_col_mar, l_mar_aut_mar, l_labora_mie, hora_ent_fab_mie, hora_sal_col_mie, hora_ent_col_mie, hora_sal_fab_mie, l_mar_col_mie, l_mar_aut_mie, l_labora_jue, hora_ent_fab_jue, hora_sal_col_jue, hora_ent_col_jue, hora_sal_fab_jue, l_mar_col_jue, l_mar_aut_jue, l_labora_vie, hora_ent_fab_vie, hora_sal_col_vie, hora_ent_col_vie, hora_sal_fab_vie, l_mar_col_vie, l_mar_aut_vie, l_labora_sab, hora_ent_fab_sab, hora_sal_col_sab, hora_ent_col_sab, hora_sal_fab_sab, l_mar_col_sab, l_mar_aut_sab, l_labora_dom, hora_ent_fab_dom, hora_sal_col_dom, hora_ent_col_dom, hora_sal_fab_dom, l_mar_col_dom, l_mar_aut_dom)
VALUES ('DIA1', 'Día L-V 08:00-18:00 colación marcada', 1, '08:00', '13:00', '14:00', '18:00', 1, 0, 1, '08:00', '13:00', '14:00', '18:00', 1, 0, 1, '08:00', '13:00', '14:00', '18:00', 1, 0, 1, '08:00', '13:00', '14:00', '18:00', 1, 0, 1, '08:00', '13:00', '14:00', '17:00', 1, 0, 0, '00:00', '00:00', '00:00', '00:00', 1, 0, 0, '00:00', '00:00', '00:00', '00:00', 1, 0);
INSERT INTO turnos_definicion (codi_turno, desc_turno, l_labora_lun, hora_ent_fab_lun, hora_sal_col_lun, hora_ent_col_lun, hora_sal_fab_lun, l_mar_col_lun, l_mar_aut_lun, l_labora_mar, hora_ent_fab_mar, hora_sal_col_mar, hora_ent_col_mar, hora_sal_fab_mar, l_mar_col_mar, l_mar_aut_mar, l_labora_mie, hora_ent_fab_mie, hora_sal_col_mie, hora_ent_col_mie, hora_sal_fab_mie, l_mar_col_mie, l_mar_aut_mie, l_labora_jue, hora_ent_fab_jue, hora_sal_col_jue, hora_ent_col_jue, hora_sal_fab_jue, l_mar_col_jue, l_mar_aut_jue, l_labora_vie, hora_ent_fab_vie, hora_sal_col_vie, hora_ent_col_vie, hora_sal_fab_vie, l_mar_col_vie, l_mar_aut_vie, l_labora_sab, hora_ent_fab_sab, hora_sal_col_sab, hora_ent_col_sab, hora_sal_fab_sab, l_mar_col_sab, l_mar_aut_sab, l_labora_dom, hora_ent_fab_dom, hora_sal_col_dom, hora_ent_col_dom, hora_sal_fab_dom, l_mar_col_dom, l_mar_aut_dom)
VALUES ('DIA2', 'Día L-V 08:30-18:30 colación sin marcar', 1, '08:30', '13:30', '14:15', '18:30', 0, 0, 1, '08:30', '13:30', '14:15', '18:30', 0, 0, 1, '08:30', '13:30', '14:15', '18:30', 0, 0, 1, '08:30', '13:30', '14:15', '18:30', 0, 0, 1, '08:30', '13:30', '14:15', '17:30', 0, 0, 0, '00:00', '00:00', '00:00', '00:00', 1, 0, 0, '00:00', '00:00', '00:00', '00:00', 1, 0);
INSERT INTO turnos_definicion (codi_turno, desc_turno, l_labora_lun, hora_ent_fab_lun, hora_sal_col_lun, hora_ent_col_lun, hora_sal_fab_lun, l_mar_col_lun, l_mar_aut_lun, l_labora_mar, hora_ent_fab_mar, hora_sal_col_mar, hora_ent_col_mar, hora_sal_fab_mar, l_mar_col_mar, l_mar_aut_mar, l_labora_mie, hora_ent_fab_mie, hora_sal_col_mie, hora_ent_col_mie, hora_sal_fab_mie, l_mar_col_mie, l_mar_aut_mie, l_labora_jue, hora_ent_fab_jue, hora_sal_col_jue, hora_ent_col_jue, hora_sal_fab_jue, l_mar_col_jue, l_mar_aut_jue, l_labora_vie, hora_ent_fab_vie, hora_sal_col_vie, hora_ent_col_vie, hora_sal_fab_vie, l_mar_col_vie, l_mar_aut_vie, l_labora_sab, hora_ent_fab_sab, hora_sal_col_sab, hora_ent_col_sab, hora_sal_fab_sab, l_mar_col_sab, l_mar_aut_sab, l_labora_dom, hora_ent_fab_dom, hora_sal_col_dom, hora_ent_col_dom, hora_sal_fab_dom, l_mar_col_dom, l_mar_aut_dom)
VALUES ('SABM', 'Día L-V y sábado medio día', 1, '08:00', '13:00', '14:00', '17:00', 1, 0, 1, '08:00', '13:00', '14:00', '17:00', 1, 0, 1, '08:00', '13:00', '14:00', '17:00', 1, 0, 1, '08:00', '13:00', '14:00', '17:00', 1, 0, 1, '08:00', '13:00', '14:00', '17:00', 1, 0, 1, '08:00', '08:00', '08:00', '13:00', 0, 0, 0, '00:00', '00:00', '00:00', '00:00', 1, 0);
INSERT INTO turnos_definicion (codi_turno, desc_turno, l_labora_lun, hora_ent_fab_lun, hora_sal_col_lun, hora_ent_col_lun, hora_sal_fab_lun, l_mar_col_lun, l_mar_aut_lun, l_labora_mar, hora_ent_fab_mar, hora_sal_col_mar, hora_ent_col_mar, hora_sal_fab_mar, l_mar_col_mar, l_mar_aut_mar, l_labora_mie, hora_ent_fab_mie, hora_sal_col_mie, hora_ent_col_mie, hora_sal_fab_mie, l_mar_col_mie, l_mar_aut_mie, l_labora_jue, hora_ent_fab_jue, hora_sal_col_jue, hora_ent_col_jue, hora_sal_fab_jue, l_mar_col_jue, l_mar_aut_jue, l_labora_vie, hora_ent_fab_vie, hora_sal_col_vie, hora_ent_col_vie, hora_sal_fab_vie, l_mar_col_vie, l_mar_aut_vie, l_labora_sab, hora_ent_fab_sab, hora_sal_col_sab, hora_ent_col_sab, hora_sal_fab_sab, l_mar_col_sab, l_mar_aut_sab, l_labora_dom, hora_ent_fab_dom, hora_sal_col_dom, hora_ent_col_dom, hora_sal_fab_dom, l_mar_col_dom, l_mar_aut_dom)
VALUES ('NOCH', 'Noche L-V 22:00-06:00', 1, '22:00', '02:00', '02:30', '06:00', 1, 0, 1, '22:00', '02:00', '02:30', '06:00', 1, 0, 1, '22:00', '02:00', '02:30', '06:00', 1, 0, 1, '22:00', '02:00', '02:30', '06:00', 1, 0, 1, '22:00', '02:00', '02:30', '06:00', 1, 0, 0, '00:00', '00:00', '00:00', '00:00', 1, 0, 0, '00:00', '00:00', '00:00', '00:00', 1, 0);
INSERT INTO turnos_definicion (codi_turno, desc_turno, l_labora_lun, hora_ent_fab_lun, hora_sal_col_lun, hora_ent_col_lun, hora_sal_fab_lun, l_mar_col_lun, l_mar_aut_lun, l_labora_mar, hora_ent_fab_mar, hora_sal_col_mar, hora_ent_col_mar, hora_sal_fab_mar, l_mar_col_mar, l_mar_aut_mar, l_labora_mie, hora_ent_fab_mie, hora_sal_col_mie, hora_ent_col_mie, hora_sal_fab_mie, l_mar_col_mie, l_mar_aut_mie, l_labora_jue, hora_ent_fab_jue, hora_sal_col_jue, hora_ent_col_jue, hora_sal_fab_jue, l_mar_col_jue, l_mar_aut_jue, l_labora_vie, hora_ent_fab_vie, hora_sal_col_vie, hora_ent_col_vie, hora_sal_fab_vie, l_mar_col_vie, l_mar_aut_vie, l_labora_sab, hora_ent_fab_sab, hora_sal_col_sab, hora_ent_col_sab, hora_sal_fab_sab, l_mar_col_sab, l_mar_aut_sab, l_labora_dom, hora_ent_fab_dom, hora_sal_col_dom, hora_ent_col_dom, hora_sal_fab_dom, l_mar_col_dom, l_mar_aut_dom)
VALUES ('TARD', 'Tarde L-V 14:00-23:00', 1, '14:00', '18:30', '19:15', '23:00', 1, 0, 1, '14:00', '18:30', '19:15', '23:00', 1, 0, 1, '14:00', '18:30', '19:15', '23:00', 1, 0, 1, '14:00', '18:30', '19:15', '23:00', 1, 0, 1, '14:00', '18:30', '19:15', '23:00', 1, 0, 0, '00:00', '00:00', '00:00', '00:00', 1, 0, 0, '00:00', '00:00', '00:00', '00:00', 1, 0);
INSERT INTO turnos_definicion (codi_turno, desc_turno, l_labora_lun, hora_ent_fab_lun, hora_sal_col_lun, hora_ent_col_lun, hora_sal_fab_lun, l_mar_col_lun, l_mar_aut_lun, l_labora_mar, hora_ent_fab_mar, hora_sal_col_mar, hora_ent_col_mar, hora_sal_fab_mar, l_mar_col_mar, l_mar_aut_mar, l_labora_mie, hora_ent_fab_mie, hora_sal_col_mie, hora_ent_col_mie, hora_sal_fab_mie, l_mar_col_mie, l_mar_aut_mie, l_labora_jue, hora_ent_fab_jue, hora_sal_col_jue, hora_ent_col_jue, hora_sal_fab_jue, l_mar_col_jue, l_mar_aut_jue, l_labora_vie, hora_ent_fab_vie, hora_sal_col_vie, hora_ent_col_vie, hora_sal_fab_vie, l_mar_col_vie, l_mar_aut_vie, l_labora_sab, hora_ent_fab_sab, hora_sal_col_sab, hora_ent_col_sab, hora_sal_fab_sab, l_mar_col_sab, l_mar_aut_sab, l_labora_dom, hora_ent_fab_dom, hora_sal_col_dom, hora_ent_col_dom, hora_sal_fab_dom, l_mar_col_dom, l_mar_aut_dom)
VALUES ('AUTO', 'Administración marcaje automático', 1, '09:00', '13:30', '14:30', '18:30', 1, 1, 1, '09:00', '13:30', '14:30', '18:30', 1, 1, 1, '09:00', '13:30', '14:30', '18:30', 1, 1, 1, '09:00', '13:30', '14:30', '18:30', 1, 1, 1, '09:00', '13:30', '14:30', '17:00', 1, 1, 0, '00:00', '00:00', '00:00', '00:00', 1, 0, 0, '00:00', '00:00', '00:00', '00:00', 1, 0);

-- Shift assignments: one range up to 29/11/2026 and the next from 30/11/2026, when some of the
-- oven crew rotate between day and night. Employees who left have the first range only.
INSERT INTO turnos_asignacion (rut, fecha_inicio, fecha_fin, codi_turno, usuario) VALUES
  ('18295609', '2026-10-05', '2026-11-29', 'AUTO', 'admin'),
  ('18295609', '2026-11-30', '2027-01-03', 'AUTO', 'supervisor'),
  ('15934983', '2026-10-05', '2026-11-29', 'AUTO', 'admin'),
  ('15934983', '2026-11-30', '2027-01-03', 'AUTO', 'supervisor'),
  ('11256727', '2026-10-05', '2026-11-29', 'DIA2', 'admin'),
  ('11256727', '2026-11-30', '2027-01-03', 'DIA2', 'supervisor'),
  ('11488636', '2026-10-05', '2026-11-29', 'DIA2', 'admin'),
  ('11488636', '2026-11-30', '2027-01-03', 'DIA2', 'supervisor'),
  ('11792965', '2026-10-05', '2026-11-29', 'DIA2', 'admin'),
  ('11792965', '2026-11-30', '2027-01-03', 'DIA2', 'supervisor'),
  ('19004134', '2026-10-05', '2026-11-29', 'AUTO', 'admin'),
  ('19004134', '2026-11-30', '2027-01-03', 'AUTO', 'supervisor'),
  ('17604178', '2026-10-05', '2026-11-29', 'NOCH', 'admin'),
  ('17604178', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('13107823', '2026-10-05', '2026-11-29', 'NOCH', 'admin'),
  ('13107823', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('17734011', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('17734011', '2026-11-30', '2027-01-03', 'NOCH', 'supervisor'),
  ('13879079', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('13879079', '2026-11-30', '2027-01-03', 'NOCH', 'supervisor'),
  ('21224222', '2026-10-05', '2026-11-29', 'NOCH', 'admin'),
  ('21224222', '2026-11-30', '2027-01-03', 'NOCH', 'supervisor'),
  ('11550274', '2026-10-05', '2026-11-29', 'NOCH', 'admin'),
  ('11550274', '2026-11-30', '2027-01-03', 'NOCH', 'supervisor'),
  ('11330376', '2026-10-05', '2026-11-29', 'TARD', 'admin'),
  ('11330376', '2026-11-30', '2027-01-03', 'TARD', 'supervisor'),
  ('14824824', '2026-10-05', '2026-11-29', 'TARD', 'admin'),
  ('14824824', '2026-11-30', '2027-01-03', 'TARD', 'supervisor'),
  ('11316354', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('11316354', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('12454841', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('12454841', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('13122217', '2026-10-05', '2026-11-29', 'NOCH', 'admin'),
  ('13122217', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('13285646', '2026-10-05', '2026-11-29', 'SABM', 'admin'),
  ('13285646', '2026-11-30', '2027-01-03', 'SABM', 'supervisor'),
  ('15669180', '2026-10-05', '2026-11-29', 'SABM', 'admin'),
  ('15669180', '2026-11-30', '2027-01-03', 'SABM', 'supervisor'),
  ('11677503', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('11677503', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('20253203', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('20253203', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('21754455', '2026-10-05', '2026-11-29', 'TARD', 'admin'),
  ('21754455', '2026-11-30', '2027-01-03', 'TARD', 'supervisor'),
  ('11198509', '2026-10-05', '2026-11-29', 'SABM', 'admin'),
  ('11198509', '2026-11-30', '2027-01-03', 'SABM', 'supervisor'),
  ('20614136', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('20614136', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('21776117', '2026-10-05', '2026-11-29', 'TARD', 'admin'),
  ('21776117', '2026-11-30', '2027-01-03', 'TARD', 'supervisor'),
  ('11755502', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('11755502', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('21638238', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('21638238', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('17564823', '2026-10-05', '2026-11-29', 'NOCH', 'admin'),
  ('17564823', '2026-11-30', '2027-01-03', 'NOCH', 'supervisor'),
  ('17211296', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('17211296', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('19737175', '2026-10-05', '2026-11-29', 'SABM', 'admin'),
  ('19737175', '2026-11-30', '2027-01-03', 'SABM', 'supervisor'),
  ('11539391', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('11539391', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('18489819', '2026-10-05', '2026-11-29', 'SABM', 'admin'),
  ('18489819', '2026-11-30', '2027-01-03', 'SABM', 'supervisor'),
  ('10036524', '2026-10-05', '2026-11-29', 'SABM', 'admin'),
  ('10036524', '2026-11-30', '2027-01-03', 'SABM', 'supervisor'),
  ('21653927', '2026-10-05', '2026-11-29', 'DIA2', 'admin'),
  ('21653927', '2026-11-30', '2027-01-03', 'DIA2', 'supervisor'),
  ('20326368', '2026-10-05', '2026-11-29', 'DIA2', 'admin'),
  ('20326368', '2026-11-30', '2027-01-03', 'DIA2', 'supervisor'),
  ('16305478', '2026-10-05', '2026-11-29', 'DIA2', 'admin'),
  ('16305478', '2026-11-30', '2027-01-03', 'DIA2', 'supervisor'),
  ('20645108', '2026-10-05', '2026-11-29', 'SABM', 'admin'),
  ('20645108', '2026-11-30', '2027-01-03', 'SABM', 'supervisor'),
  ('12082724', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('12082724', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('19184208', '2026-10-05', '2026-11-29', 'DIA2', 'admin'),
  ('19184208', '2026-11-30', '2027-01-03', 'DIA2', 'supervisor'),
  ('21352260', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('21352260', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('17044154', '2026-10-05', '2026-11-29', 'TARD', 'admin'),
  ('17044154', '2026-11-30', '2027-01-03', 'TARD', 'supervisor'),
  ('13943481', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('13943481', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('18482958', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('18482958', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('11467163', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('11467163', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('12991426', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('12991426', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('12253598', '2026-10-05', '2026-11-29', 'NOCH', 'admin'),
  ('12253598', '2026-11-30', '2027-01-03', 'NOCH', 'supervisor'),
  ('13840516', '2026-10-05', '2026-11-29', 'NOCH', 'admin'),
  ('13840516', '2026-11-30', '2027-01-03', 'NOCH', 'supervisor'),
  ('20657198', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('20657198', '2026-11-30', '2027-01-03', 'DIA1', 'supervisor'),
  ('11642230', '2026-10-05', '2026-11-29', 'SABM', 'admin'),
  ('11642230', '2026-11-30', '2027-01-03', 'SABM', 'supervisor'),
  ('20121339', '2026-10-05', '2026-11-29', 'DIA2', 'admin'),
  ('20121339', '2026-11-30', '2027-01-03', 'DIA2', 'supervisor'),
  ('20081077', '2026-10-05', '2026-11-29', 'DIA1', 'admin'),
  ('17321907', '2026-10-05', '2026-11-29', 'SABM', 'admin');

-- Public holidays of Chile, 2026.
INSERT INTO feriados_asignacion (fecha, descripcion) VALUES
  ('2026-01-01', 'Año Nuevo'),
  ('2026-04-03', 'Viernes Santo'),
  ('2026-04-04', 'Sábado Santo'),
  ('2026-05-01', 'Día Nacional del Trabajo'),
  ('2026-05-21', 'Día de las Glorias Navales'),
  ('2026-06-21', 'Día de los Pueblos Indígenas'),
  ('2026-06-29', 'San Pedro y San Pablo'),
  ('2026-07-16', 'Virgen del Carmen'),
  ('2026-08-15', 'Asunción de la Virgen'),
  ('2026-09-18', 'Independencia Nacional'),
  ('2026-09-19', 'Glorias del Ejército'),
  ('2026-10-12', 'Encuentro de Dos Mundos'),
  ('2026-10-31', 'Día Iglesias Evangélicas'),
  ('2026-11-01', 'Día de Todos los Santos'),
  ('2026-12-08', 'Inmaculada Concepción'),
  ('2026-12-25', 'Navidad');

-- Leave types.
INSERT INTO permisos_definicion (codi_permiso, desc_permiso, l_goce_sueldo) VALUES
  ('VACP', 'Vacaciones', 1),
  ('LICM', 'Licencia médica', 0),
  ('ADMI', 'Permiso administrativo', 1),
  ('PERS', 'Permiso personal sin goce de sueldo', 0),
  ('FMED', 'Hora médica', 1),
  ('NACI', 'Permiso por nacimiento de hijo', 1),
  ('FALL', 'Permiso por fallecimiento de familiar', 1),
  ('MATR', 'Permiso por matrimonio', 1),
  ('CAPA', 'Capacitación', 1);

-- Leaves granted, some in the punch weeks and some earlier in the year.
INSERT INTO permisos_asignacion (rut, fecha_inicio, hora_inicio, fecha_fin, hora_fin, codi_permiso, observaciones, usuario) VALUES
  ('11316354', '2026-11-23', '00:00', '2026-12-04', '23:59', 'VACP', 'Vacaciones período 2025-2026.\nReemplaza: Reyes Fuentealba.', 'admin'),
  ('11256727', '2026-12-14', '00:00', '2026-12-31', '23:59', 'VACP', 'Vacaciones de fin de año.', 'admin'),
  ('11755502', '2026-09-21', '00:00', '2026-10-02', '23:59', 'VACP', '', 'supervisor'),
  ('17564823', '2026-10-13', '00:00', '2026-10-23', '23:59', 'VACP', 'Saldo pendiente 2025.', 'admin'),
  ('15669180', '2026-12-01', '00:00', '2026-12-07', '23:59', 'LICM', 'Licencia N° 4512398, reposo total.', 'supervisor'),
  ('21638238', '2026-10-05', '00:00', '2026-10-09', '23:59', 'LICM', '', 'admin'),
  ('11677503', '2026-11-27', '00:00', '2026-11-27', '23:59', 'ADMI', 'Trámite en el Registro Civil.', 'supervisor'),
  ('12082724', '2026-12-03', '08:00', '2026-12-03', '11:00', 'FMED', 'Control en la mutual; se reincorpora a media mañana.', 'admin'),
  ('13122217', '2026-12-09', '00:00', '2026-12-11', '23:59', 'NACI', 'Nacimiento de su hija Florencia.', 'admin'),
  ('19737175', '2026-11-19', '00:00', '2026-11-20', '23:59', 'FALL', 'Fallecimiento de su padre (Talca).', 'admin'),
  ('20326368', '2026-12-11', '00:00', '2026-12-11', '23:59', 'PERS', 'Solicitado con una semana de anticipación.', 'supervisor'),
  ('13943481', '2026-11-25', '00:00', '2026-11-26', '23:59', 'CAPA', 'Curso de seguridad en faena\n(Codelco, 16 horas).', 'admin'),
  ('18482958', '2026-11-25', '00:00', '2026-11-26', '23:59', 'CAPA', 'Curso de seguridad en faena\n(Codelco, 16 horas).', 'admin'),
  ('11330376', '2026-08-03', '00:00', '2026-08-07', '23:59', 'MATR', '', 'admin');

-- Overtime (E) and one-day different schedules (D). D rows leave l_laborable and hora_sal_ext
-- to their defaults, as the screens do.
INSERT INTO extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col, hora_ent_col, hora_sal_fab, hora_sal_ext, l_mar_col, l_mar_aut, l_laborable, usuario)
VALUES ('21638238', 'E', '2026-12-02', '2026-12-02', 'Reparación prensa hidráulica N° 2', '08:00', '13:00', '14:00', '18:00', '20:30', 1, 0, 1, 'supervisor');
INSERT INTO extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col, hora_ent_col, hora_sal_fab, hora_sal_ext, l_mar_col, l_mar_aut, l_laborable, usuario)
VALUES ('11755502', 'E', '2026-11-18', '2026-11-18', 'Mantención preventiva horno túnel', '08:00', '13:00', '14:00', '18:00', '20:00', 1, 0, 1, 'supervisor');
INSERT INTO extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col, hora_ent_col, hora_sal_fab, hora_sal_ext, l_mar_col, l_mar_aut, l_laborable, usuario)
VALUES ('17211296', 'E', '2026-12-05', '2026-12-05', 'Inventario de repuestos de mantención', '08:00', '08:00', '08:00', '13:00', '00:00', 0, 0, 0, 'supervisor');
INSERT INTO extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col, hora_ent_col, hora_sal_fab, hora_sal_ext, l_mar_col, l_mar_aut, l_laborable, usuario)
VALUES ('17734011', 'E', '2026-11-21', '2026-11-21', 'Carga extraordinaria horno N° 3', '08:00', '12:00', '12:30', '16:00', '00:00', 1, 0, 0, 'supervisor');
INSERT INTO extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col, hora_ent_col, hora_sal_fab, hora_sal_ext, l_mar_col, l_mar_aut, l_laborable, usuario)
VALUES ('13943481', 'E', '2026-11-29', '2026-11-29', 'Montaje urgente de revestimiento, convertidor', '09:00', '09:00', '09:00', '14:00', '00:00', 0, 0, 0, 'supervisor');
INSERT INTO extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col, hora_ent_col, hora_sal_fab, l_mar_col, l_mar_aut, usuario)
VALUES ('16305478', 'D', '2026-12-10', '2026-12-10', 'Trámite notarial en la mañana', '09:30', '13:30', '14:15', '19:00', 0, 0, 'admin');
INSERT INTO extras_asignacion (rut, tipo, fecha_maestro, fecha, detalle, hora_ent_fab, hora_sal_col, hora_ent_col, hora_sal_fab, l_mar_col, l_mar_aut, usuario)
VALUES ('11256727', 'D', '2026-11-20', '2026-11-20', 'Cierre contable mensual', '07:30', '13:00', '13:45', '17:00', 0, 0, 'admin');

-- Users. Passwords are hashed by the server's password(), as the log-in compares them.
INSERT INTO usuarios (usuario, clave, l_activo, acc_sistema_horalis3, l_full_accesos, acc_config_horalis,
                      acc_add_asignaciones_horalis, acc_add_manual_horalis, acc_del_reloj_horalis,
                      acc_autoasignaciones_horalis, acc_seccion_horalis, codi_oper_horalis) VALUES
  ('admin',      password('admin1'),  1, 1, 1, 1, 1, 1, 1, 1, '1,2,3,4,5,6,12', NULL),
  ('supervisor', password('super1'),  1, 1, 0, 0, 1, 1, 0, 0, '2,3', NULL),
  ('jperez',     password('jperez1'), 1, 1, 0, 0, 1, 1, 0, 0, '4,5', 476),
  ('mrojas',     password('mrojas1'), 0, 1, 0, 0, 1, 1, 0, 0, '1,5', NULL),
  ('contab',     password('contab1'), 1, 0, 0, 0, 0, 0, 0, 0, '1', NULL);

-- Punches of Soto Henríquez from before his clock code was registered: they still carry the
-- plain RUT, which the browser's F10 rewrites to the clock code.
INSERT INTO marcas_reloj (rut, fecha, hora, tipo, l_original, l_almuerzo) VALUES
  ('21224222', '2026-11-09', '21:52', 'E', 1, 0), ('21224222', '2026-11-10', '02:01', 'S', 1, 1),
  ('21224222', '2026-11-10', '02:29', 'E', 1, 0), ('21224222', '2026-11-10', '06:04', 'S', 1, 0),
  ('21224222', '2026-11-10', '21:55', 'E', 1, 0), ('21224222', '2026-11-11', '02:00', 'S', 1, 1),
  ('21224222', '2026-11-11', '02:31', 'E', 1, 0), ('21224222', '2026-11-11', '06:02', 'S', 1, 0);

-- Clock punches, Monday 16/11/2026 to Saturday 12/12/2026, made from each employee's schedule
-- of the day (an overtime or different-schedule entry first, then the assigned shift), with no
-- punches on holidays, automatic days or days of leave. crc32 of the clock code, the day and a
-- tag gives every employee-day its own fixed variation: arrivals a few minutes early or now and
-- then late, a little overtime now and then, the odd forgotten punch (about half of them
-- entered later by hand, l_original false) and the rare absence.
CREATE TEMPORARY TABLE demo_dias (dia DATE NOT NULL PRIMARY KEY);
INSERT INTO demo_dias (dia)
  WITH RECURSIVE dias (dia) AS (
    SELECT DATE '2026-11-16'
    UNION ALL
    SELECT dia + INTERVAL 1 DAY FROM dias WHERE dia < DATE '2026-12-12')
  SELECT dia FROM dias;

CREATE TEMPORARY TABLE demo_ranuras (ranura INT NOT NULL PRIMARY KEY, tipo CHAR(1) NOT NULL,
                                     almuerzo TINYINT(1) NOT NULL);
INSERT INTO demo_ranuras VALUES (1, 'E', 0), (2, 'S', 1), (3, 'E', 0), (4, 'S', 0);

-- One row per employee and day with punches due: the clock code and the day's four times.
-- llegada_minima holds back the arrival after a medical appointment.
CREATE TEMPORARY TABLE demo_jornadas (
  reloj          CHAR(8)    NOT NULL,
  dia            DATE       NOT NULL,
  ent            CHAR(5)    NOT NULL,
  salc           CHAR(5)    NOT NULL,
  entc           CHAR(5)    NOT NULL,
  sal            CHAR(5)    NOT NULL,
  marcol         TINYINT(1) NOT NULL,
  aut            TINYINT(1) NOT NULL,
  llegada_minima DATETIME   NULL
);

INSERT INTO demo_jornadas
SELECT concat(right(o.rut, 2), lpad(o.codi_oper, 6, '0')), d.dia,
       elt(weekday(d.dia) + 1, t.hora_ent_fab_lun, t.hora_ent_fab_mar, t.hora_ent_fab_mie, t.hora_ent_fab_jue,
           t.hora_ent_fab_vie, t.hora_ent_fab_sab, t.hora_ent_fab_dom),
       elt(weekday(d.dia) + 1, t.hora_sal_col_lun, t.hora_sal_col_mar, t.hora_sal_col_mie, t.hora_sal_col_jue,
           t.hora_sal_col_vie, t.hora_sal_col_sab, t.hora_sal_col_dom),
       elt(weekday(d.dia) + 1, t.hora_ent_col_lun, t.hora_ent_col_mar, t.hora_ent_col_mie, t.hora_ent_col_jue,
           t.hora_ent_col_vie, t.hora_ent_col_sab, t.hora_ent_col_dom),
       elt(weekday(d.dia) + 1, t.hora_sal_fab_lun, t.hora_sal_fab_mar, t.hora_sal_fab_mie, t.hora_sal_fab_jue,
           t.hora_sal_fab_vie, t.hora_sal_fab_sab, t.hora_sal_fab_dom),
       elt(weekday(d.dia) + 1, t.l_mar_col_lun, t.l_mar_col_mar, t.l_mar_col_mie, t.l_mar_col_jue,
           t.l_mar_col_vie, t.l_mar_col_sab, t.l_mar_col_dom),
       elt(weekday(d.dia) + 1, t.l_mar_aut_lun, t.l_mar_aut_mar, t.l_mar_aut_mie, t.l_mar_aut_jue,
           t.l_mar_aut_vie, t.l_mar_aut_sab, t.l_mar_aut_dom),
       (SELECT max(timestamp(p.fecha_fin, p.hora_fin)) + INTERVAL 12 MINUTE FROM permisos_asignacion p
         WHERE p.rut = o.rut AND p.codi_permiso = 'FMED' AND d.dia BETWEEN p.fecha_inicio AND p.fecha_fin)
  FROM operario o
  JOIN turnos_asignacion a ON a.rut = o.rut
  JOIN demo_dias d ON d.dia BETWEEN a.fecha_inicio AND a.fecha_fin
  JOIN turnos_definicion t ON t.codi_turno = a.codi_turno
 WHERE o.ope_activo AND o.l_ctrl_presencial
   AND elt(weekday(d.dia) + 1, t.l_labora_lun, t.l_labora_mar, t.l_labora_mie, t.l_labora_jue,
           t.l_labora_vie, t.l_labora_sab, t.l_labora_dom) = 1
   AND NOT EXISTS (SELECT 1 FROM feriados_asignacion f WHERE f.fecha = d.dia)
   AND NOT EXISTS (SELECT 1 FROM extras_asignacion e WHERE e.rut = o.rut AND e.fecha = d.dia)
   AND NOT EXISTS (SELECT 1 FROM permisos_asignacion p
                    WHERE p.rut = o.rut AND p.codi_permiso <> 'FMED' AND d.dia BETWEEN p.fecha_inicio AND p.fecha_fin);

-- Overtime days end at the authorised later exit.
INSERT INTO demo_jornadas
SELECT concat(right(o.rut, 2), lpad(o.codi_oper, 6, '0')), e.fecha, e.hora_ent_fab, e.hora_sal_col,
       e.hora_ent_col, IF(e.tipo = 'E' AND e.l_laborable, e.hora_sal_ext, e.hora_sal_fab), e.l_mar_col,
       e.l_mar_aut, NULL
  FROM extras_asignacion e
  JOIN operario o ON o.rut = e.rut
  JOIN demo_dias d ON d.dia = e.fecha
 WHERE o.ope_activo AND o.l_ctrl_presencial;

-- Each due punch with its scheduled moment (a time earlier than the entry falls on the next
-- day) and the fixed chances of its day.
CREATE TEMPORARY TABLE demo_marcas AS
SELECT j.reloj, r.ranura, r.tipo, r.almuerzo, j.llegada_minima,
       timestamp(j.dia, elt(r.ranura, j.ent, j.salc, j.entc, j.sal))
         + INTERVAL (elt(r.ranura, j.ent, j.salc, j.entc, j.sal) < j.ent) DAY AS programado,
       crc32(concat(j.reloj, j.dia, r.ranura)) AS azar,
       crc32(concat(j.reloj, j.dia, 'atraso')) % 19 = 0 AS atrasado,
       crc32(concat(j.reloj, j.dia, 'extra')) % 15 = 0 AS extra,
       crc32(concat(j.reloj, j.dia, 'olvido')) % 29 = 0
         AND r.ranura = IF(j.marcol, 2 + crc32(concat(j.reloj, j.dia, 'cual')) % 3, 4) AS olvidada,
       crc32(concat(j.reloj, j.dia, 'manual')) % 2 = 0 AS ingresada
  FROM demo_jornadas j
  JOIN demo_ranuras r ON r.ranura IN (1, 4) OR j.marcol
 WHERE NOT j.aut AND crc32(concat(j.reloj, j.dia, 'falta')) % 97 <> 0;

INSERT INTO marcas_reloj (rut, fecha, hora, tipo, l_original, l_almuerzo)
SELECT reloj, date(momento), date_format(momento, '%H:%i'), tipo, NOT olvidada, almuerzo
  FROM (SELECT reloj, tipo, almuerzo, olvidada, ingresada,
               CASE
                 WHEN olvidada THEN programado
                 WHEN ranura = 1 THEN greatest(
                   programado + INTERVAL IF(atrasado, 12 + cast(azar % 29 AS SIGNED),
                                            cast(azar % 14 AS SIGNED) - 10) MINUTE,
                   coalesce(llegada_minima, programado - INTERVAL 1 DAY))
                 WHEN ranura = 2 THEN programado + INTERVAL cast(azar % 5 AS SIGNED) MINUTE
                 WHEN ranura = 3 THEN programado + INTERVAL cast(azar % 7 AS SIGNED) - 3 MINUTE
                 ELSE programado + INTERVAL IF(extra, 62 + cast(azar % 49 AS SIGNED),
                                               cast(azar % 12 AS SIGNED)) MINUTE
               END AS momento
          FROM demo_marcas) m
 WHERE NOT olvidada OR ingresada
 ORDER BY date(momento), reloj, momento;

DROP TEMPORARY TABLE demo_marcas;
DROP TEMPORARY TABLE demo_jornadas;
DROP TEMPORARY TABLE demo_ranuras;
DROP TEMPORARY TABLE demo_dias;
