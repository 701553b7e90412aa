-- Demo data of the embedded default database: for trying the program out, not for real work.
-- Logins: 1001 / 1234 (张敏, two positions), 1002 / 1234 (李强, one position), 1003 / 1234 (王丽 of
-- 财务部, who approves discounts after 张敏 on the larger routes).

INSERT INTO [职能部门类别] ([部门类别代号], [部门类别名称]) VALUES
  ('01', '管理处'), ('02', '职能部门');

INSERT INTO [岗位类别] ([岗位类别编号], [岗位类别名称]) VALUES
  ('01', '管理岗'), ('02', '操作岗');

INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称], [职能部门类别代号], [终止日期], [显示协调位置]) VALUES
  ('D00', '物业公司', '02', NULL, 1),
  ('D01', '绿洲花园管理处', '01', NULL, 2),
  ('D02', '滨江广场管理处', '01', NULL, 3),
  ('D09', '财务部', '02', NULL, 4);

-- The departments' parents: all under 物业公司; 财务部 was under 绿洲花园管理处 until 2023.
INSERT INTO [上级部门new] ([职能部门编号], [上级部门编号], [起始日期]) VALUES
  ('D00', NULL, '2015-01-01 00:00:00'),
  ('D01', 'D00', '2015-01-01 00:00:00'),
  ('D02', 'D00', '2018-06-01 00:00:00'),
  ('D09', 'D01', '2015-01-01 00:00:00'),
  ('D09', 'D00', '2023-01-01 00:00:00');

INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [商用物业], [终止日期]) VALUES
  ('01', '绿洲花园', 'D01', 0, NULL),
  ('02', '滨江广场', 'D02', 1, NULL);

INSERT INTO [岗位信息new] ([岗位代号], [岗位名称], [职能部门代号], [岗位类别代号], [工号], [部门主管], [终止日期]) VALUES
  ('G0101', '收费员', 'D01', '02', '1002', 0, NULL),
  ('G0102', '管理处主任', 'D01', '01', '1001', 1, NULL),
  ('G0201', '收费员', 'D02', '02', '1001', 0, NULL),
  ('G0901', '财务经理', 'D09', '01', '1003', 1, NULL),
  ('G0902', '财务主管', 'D09', '01', NULL, 0, NULL);

INSERT INTO [员工档案] ([工号], [帐号密码], [姓名], [离职日期]) VALUES
  ('1001', '1234', '张敏', NULL),
  ('1002', '1234', '李强', NULL),
  ('1003', '1234', '王丽', NULL);

INSERT INTO [岗位员工new] ([员工代号], [岗位代号], [主要岗位], [离岗日期]) VALUES
  ('1001', 'G0102', 1, NULL),
  ('1001', 'G0201', 0, NULL),
  ('1002', 'G0101', 1, NULL),
  ('1003', 'G0901', 1, NULL);

-- Permission groups: G1 the cashier's menus, G2 the settings.
INSERT INTO [GroupPrivilege] ([GroupID], [FormName], [Popedom]) VALUES
  ('G1', 'ParvaneT', 1),
  ('G1', '停车费收费', 1),
  ('G1', '定期用户登记', 1),
  ('G1', '停车费用应收生成', 1),
  ('G1', '停车费优惠签报', 1),
  ('G1', '停车费结帐处理', 1),
  ('G1', '停车费优惠签报审批', 0),
  ('G1', '停车统计报表', 1),
  ('G1', '车位应收帐款收款情况', 1),
  ('G1', '车位收款明细统计', 1),
  ('G2', 'ParvaneT', 1),
  ('G2', '停车费优惠签报审批', 1),
  ('G2', '设置', 1),
  ('G2', '车位设置', 1),
  ('G2', '车库设置', 1),
  ('G2', '临停计费标准设置', 1),
  ('G2', '接口设置', 1),
  ('G2', '车型设置', 1),
  ('G2', '停车费优惠签报审批路径设置', 1),
  ('G3', 'ParvaneT', 1),
  ('G3', '停车费优惠签报审批', 1);

INSERT INTO [岗位权限设置] ([组代号], [岗位代号], [授权]) VALUES
  ('G1', 'G0101', 1),
  ('G1', 'G0102', 1),
  ('G2', 'G0102', 1),
  ('G1', 'G0201', 1),
  ('G3', 'G0901', 1);

INSERT INTO [专项审核权限表] ([类型], [部门代号], [岗位代号]) VALUES
  ('Parvane', 'D01', 'G0102');

-- 李强 of 绿洲花园 may also work for 滨江广场.
INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES
  ('1002', '02');

-- Fee items: parking items (one ended, no longer offered) and the estates' other items.
INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别], [对应科目], [应税科目], [显示名称], [终止日期]) VALUES
  ('TC01', '固定车位月租', '停车收费', '5101.01', '5101.01', '停车费', NULL),
  ('TC02', '非固定车位月租', '停车收费', '5101.01', '5101.01', '停车费', NULL),
  ('TC03', '车位管理费', '停车收费', '5101.02', '5101.02', '车位管理费', NULL),
  ('TC09', '旧月租停车费', '停车收费', '5101.01', '5101.01', '停车费', '2023-12-31 00:00:00'),
  ('WY01', '物业管理费', '物业收费', '5102.01', '5102.01', '物业管理费', NULL),
  ('SF01', '水费', '代收费用', '2241.01', '2241.01', '水费', NULL);

-- Vehicle types of both kinds with the types each kind of space admits.
INSERT INTO [车型] ([车型], [种类], [限停], [updatedate], [interacted], [Sc], [CZY_ID]) VALUES
  ('轿车', '机动车', '轿车,', '2024-01-02 09:00:00', 0, 0, '1001'),
  ('面包车', '机动车', '面包车,轿车,', '2024-01-02 09:00:00', 0, 0, '1001'),
  ('卡车', '机动车', '卡车,面包车,轿车,', '2024-01-02 09:00:00', 0, 0, '1001'),
  ('摩托车', '机动车', '摩托车,', '2024-01-02 09:00:00', 0, 0, '1001'),
  ('自行车', '非机动车', '自行车,', '2024-01-02 09:00:00', 0, 0, '1001'),
  ('电动自行车', '非机动车', '电动自行车,自行车,', '2024-01-02 09:00:00', 0, 0, '1001');

-- One garage in each office.
INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [车位编号字], [收费项目], [无固定车位收费标准], [主管审批],
                      [说明], [updatedate], [interacted], [Sc], [CZY_ID]) VALUES
  ('01', 'A', '地下车库A区', 120, 'A', 'TC01', 150, 1, '1至6号楼地下', '2024-01-02 09:00:00', 0, 0, '1001'),
  ('02', 'B1', '地下一层车库', 80, 'B1-', 'TC01', 300, 0, NULL, '2024-01-02 09:00:00', 0, 0, '1001');

-- One kind of parking-lot system, and garage A of 绿洲花园 linked to it.
INSERT INTO [停车场系统名称] ([名称], [说明], [接口]) VALUES
  ('示例停车场系统', '6001', '示例接口代理');

INSERT INTO [车库接口设置] ([车库ID], [系统], [服务器], [数据库], [用户名], [口令])
  SELECT [ID], '示例停车场系统', '192.0.2.10', 'ParkDB', 'park', 'demo123' FROM [车库名]
  WHERE [管理处] = '01' AND [车库编号] = 'A';

-- A temporary-parking tariff for garage A of 绿洲花园, booked under its own fee item.
INSERT INTO [SETUPSFXM] ([DH], [XM], [收费类别], [对应科目], [应税科目], [显示名称], [终止日期]) VALUES
  ('TC04', '临时停车费', '停车收费', '5101.03', '5101.03', '临时停车费', NULL);

INSERT INTO [车库临停计费标准] ([车库ID], [免费时间], [零点计费], [计零点时间], [上限额], [时段计费标准], [收费项目])
  SELECT [ID], 15, 1, 30, 50, '60|5|首小时{}60|3|之后每小时', 'TC04' FROM [车库名] WHERE [管理处] = '01' AND [车库编号] = 'A';

-- Space categories in the seven colours of the category editor.
INSERT INTO [车位产权类别] ([类别], [颜色], [显示]) VALUES
  ('开发商产权', 12632319, 1),
  ('业主产权', 12640511, 1),
  ('租赁车位', 12648447, 1),
  ('人防车位', 12648384, 1),
  ('公共车位', 16777152, 1),
  ('非本小区业主', 16761024, 1),
  ('临时车位', 16761087, 0),
  ('访客车位', 13421772, 1);

-- Garage A of 绿洲花园: spaces 001 to 036 in four categories (garage B1 has none yet).
INSERT INTO [车位说明表] ([管理处], [车库编号], [车位编号], [车型], [产权类别], [自用], [收费标准], [费用], [updatedate],
                          [interacted], [Sc], [CZY_ID])
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 36)
SELECT '01', 'A', SUBSTR('00' || k, -3, 3), '轿车',
       CASE WHEN k <= 12 THEN '开发商产权' WHEN k <= 24 THEN '业主产权' WHEN k <= 30 THEN '租赁车位' ELSE '人防车位' END,
       0, 300, 0, '2024-01-02 09:00:00', 0, 0, '1001'
FROM n;

UPDATE [车位说明表] SET [车位名称] = '贵宾车位', [位置说明] = '电梯口' WHERE [车库编号] = 'A' AND [车位编号] = '001';
UPDATE [车位说明表] SET [自用] = 1 WHERE [车库编号] = 'A' AND [车位编号] = '014';
UPDATE [车位说明表] SET [产权类别] = '非本小区业主' WHERE [车库编号] = 'A' AND [车位编号] = '025';
UPDATE [车位说明表] SET [产权类别] = '访客车位' WHERE [车库编号] = 'A' AND [车位编号] IN ('026', '027');

-- Holders of four spaces, each with one open holder period.
INSERT INTO [车位产权] ([车位ID], [产权人], [联系电话], [车牌号], [购买时间], [计费日期], [收费项目], [费用], [自用], [产权类别])
SELECT s.[ID], h.[产权人], h.[电话], h.[车牌], '2024-03-01 00:00:00', '2024-04-01 00:00:00', 'TC03', 80,
       s.[自用], s.[产权类别]
FROM [车位说明表] s
JOIN (SELECT '013' AS [车位编号], '王芳' AS [产权人], '13800000013' AS [电话], '沪A12345' AS [车牌]
      UNION ALL SELECT '014', '赵刚', '13800000014', '沪B23456'
      UNION ALL SELECT '015', '孙丽', '13800000015', '沪C34567'
      UNION ALL SELECT '025', '周明', '13900000025', '苏E45678') h ON h.[车位编号] = s.[车位编号]
WHERE s.[管理处] = '01' AND s.[车库编号] = 'A';

UPDATE [车位说明表] SET
  [产权人ID] = (SELECT p.[ID] FROM [车位产权] p WHERE p.[车位ID] = [车位说明表].[ID]),
  [产权人] = (SELECT p.[产权人] FROM [车位产权] p WHERE p.[车位ID] = [车位说明表].[ID]),
  [联系电话] = (SELECT p.[联系电话] FROM [车位产权] p WHERE p.[车位ID] = [车位说明表].[ID]),
  [车牌号] = (SELECT p.[车牌号] FROM [车位产权] p WHERE p.[车位ID] = [车位说明表].[ID]),
  [购买时间] = (SELECT p.[购买时间] FROM [车位产权] p WHERE p.[车位ID] = [车位说明表].[ID]),
  [计费日期] = (SELECT p.[计费日期] FROM [车位产权] p WHERE p.[车位ID] = [车位说明表].[ID]),
  [收费项目] = 'TC03', [费用] = 80
WHERE [ID] IN (SELECT [车位ID] FROM [车位产权]);

-- Space 016 of garage A changed hands: an earlier holder, settled, and the current one.
INSERT INTO [车位产权] ([车位ID], [产权人], [联系电话], [车牌号], [购买时间], [计费日期], [收费项目], [费用], [自用], [产权类别],
                        [结账日期])
SELECT [ID], '钱伟', '13700000016', '沪D11111', '2022-05-01 00:00:00', '2022-05-01 00:00:00', 'TC03', 60, 0, '业主产权',
       '2024-06-30 00:00:00'
FROM [车位说明表] WHERE [管理处] = '01' AND [车库编号] = 'A' AND [车位编号] = '016';
INSERT INTO [车位产权] ([车位ID], [产权人], [联系电话], [车牌号], [购买时间], [计费日期], [收费项目], [费用], [自用], [产权类别])
SELECT [ID], '李华', '13600000016', '沪E22222', '2024-07-01 00:00:00', '2024-07-01 00:00:00', 'TC03', 80, 0, '业主产权'
FROM [车位说明表] WHERE [管理处] = '01' AND [车库编号] = 'A' AND [车位编号] = '016';
UPDATE [车位说明表] SET
  [产权人ID] = (SELECT MAX(p.[ID]) FROM [车位产权] p WHERE p.[车位ID] = [车位说明表].[ID]),
  [产权人] = '李华', [联系电话] = '13600000016', [车牌号] = '沪E22222', [购买时间] = '2024-07-01 00:00:00',
  [计费日期] = '2024-07-01 00:00:00', [收费项目] = 'TC03', [费用] = 80
WHERE [管理处] = '01' AND [车库编号] = 'A' AND [车位编号] = '016';

-- Receivables: the settled holder's, all closed; the current holder's, paid and unpaid, with one
-- row of the ended parking item and one of the estate's management fee.
INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款人], [ZJ_Jzrq], [updatedate])
SELECT p.[ID], 'TC03', m.[月], 60, m.[收], '李强', '2024-06-30 00:00:00', '2024-06-30 00:00:00'
FROM [车位产权] p
JOIN (SELECT '202404' AS [月], '2024-04-05 10:00:00' AS [收] UNION ALL SELECT '202405', '2024-05-06 10:00:00'
      UNION ALL SELECT '202406', '2024-06-04 10:00:00') m
WHERE p.[产权人] = '钱伟';
INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款人], [updatedate])
SELECT p.[ID], m.[项目], m.[月], m.[金额], m.[收], m.[收款人], '2024-12-01 09:00:00'
FROM [车位产权] p
JOIN (SELECT 'TC03' AS [项目], '202409' AS [月], 80 AS [金额], '2024-09-03 10:00:00' AS [收], '李强' AS [收款人]
      UNION ALL SELECT 'TC03', '202410', 80, '2024-10-08 10:00:00', '李强'
      UNION ALL SELECT 'TC03', '202411', 80, NULL, NULL
      UNION ALL SELECT 'TC03', '202412', 80, NULL, NULL
      UNION ALL SELECT 'TC09', '202409', 70, '2024-09-03 10:00:00', '李强'
      UNION ALL SELECT 'WY01', '202411', 120, NULL, NULL) m
WHERE p.[产权人] = '李华';

-- Buildings, rooms and owners of 绿洲花园: building 1 with rooms 9 and 10, building 2 with one
-- room whose owner moved out, building 3 without rooms.
INSERT INTO [楼表] ([管理处], [地址1], [字1], [地址2], [字2]) VALUES
  ('01', '1', '栋', '1', '单元'),
  ('01', '2', '栋', NULL, NULL),
  ('01', '3', '栋', NULL, NULL);
INSERT INTO [室表] ([L_ID], [室])
SELECT [L_ID], r.[室] FROM [楼表] JOIN (SELECT '9' AS [室] UNION ALL SELECT '10') r WHERE [地址1] = '1' AND [管理处] = '01';
INSERT INTO [室表] ([L_ID], [室]) SELECT [L_ID], '201' FROM [楼表] WHERE [地址1] = '2' AND [管理处] = '01';
INSERT INTO [业主表] ([S_ID], [姓名], [说明], [进户日期], [移动电话])
SELECT s.[S_ID], o.[姓名], o.[说明], o.[进户], o.[电话]
FROM [室表] s JOIN [楼表] l ON l.[L_ID] = s.[L_ID]
JOIN (SELECT '1' AS [楼], '9' AS [室], '陈静' AS [姓名], '新进户' AS [说明], '2023-05-01 00:00:00' AS [进户], '13500000009' AS [电话]
      UNION ALL SELECT '1', '9', '黄老', NULL, '2015-01-01 00:00:00', '13500000090'
      UNION ALL SELECT '1', '10', '林涛', '新进户', '2022-03-01 00:00:00', '13500000010'
      UNION ALL SELECT '2', '201', '郑伯', '已迁出', '2010-01-01 00:00:00', NULL) o
  ON o.[楼] = l.[地址1] AND o.[室] = s.[室]
WHERE l.[管理处] = '01';

-- Receivables of 王芳 (space 013) around December 2026: settled in 2026-12 with the adjustment in
-- 2027-02 they show every label, an "Ok" row and both totals.
INSERT INTO [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款人], [ZJ_Jzrq], [updatedate])
SELECT p.[ID], m.[项目], m.[月], m.[金额], m.[收], m.[收款人], m.[结], '2026-12-01 09:00:00'
FROM [车位产权] p
JOIN (SELECT 'TC03' AS [项目], '202609' AS [月], 80 AS [金额], '2026-09-02 10:00:00' AS [收], '李强' AS [收款人], '2026-09-30 00:00:00' AS [结]
      UNION ALL SELECT 'TC03', '202610', 80, '2026-10-08 10:00:00', '李强', NULL
      UNION ALL SELECT 'TC03', '202611', 80, NULL, NULL, NULL
      UNION ALL SELECT 'TC03', '202612', 80, '2026-12-03 10:00:00', '李强', NULL
      UNION ALL SELECT 'TC03', '202701', 80, NULL, NULL, NULL
      UNION ALL SELECT 'TC03', '202702', 80, NULL, NULL, NULL
      UNION ALL SELECT 'TC03', '202703', 80, NULL, NULL, NULL
      UNION ALL SELECT 'WY01', '202612', 120, NULL, NULL, NULL) m
WHERE p.[产权人] = '王芳';
-- Periodic parkers in garage A of 绿洲花园: four let spaces (002 pays two fee items and had an
-- earlier rate; 020 is settled but still active; 028 is let to a company without a plate), two parkers without a fixed space, and the
-- cancelled registration of space 007, which is free again. Space 036 has no category yet.
UPDATE [车位说明表] SET [产权类别] = NULL WHERE [管理处] = '01' AND [车库编号] = 'A' AND [车位编号] = '036';

INSERT INTO [车位申请登记表] ([管理处], [车库编号], [车位编号], [车位名称], [车型], [停车证编号], [牌照号], [车主姓名], [联系人],
                              [联系电话], [身份证], [地址], [登记日期], [注销日期], [结账日期], [备注], [用户类型], [updatedate],
                              [CZY_ID], [interacted]) VALUES
  ('01', 'A', '002', NULL, '轿车', 'TC-0001', '沪A10002', '陈静', '陈静', '13500000002', NULL, '3号楼1201室',
   '2024-02-01 00:00:00', NULL, NULL, NULL, '本小区业户', '2024-02-01 10:00:00', '1002', 0),
  ('01', 'A', '005', '靠柱车位', '面包车', 'TC-0002', '沪B10005', '刘洋', '刘洋', '13500000005', NULL, '5号楼0302室',
   '2024-05-01 00:00:00', NULL, NULL, NULL, '本小区租赁户', '2024-05-01 10:00:00', '1002', 0),
  ('01', 'A', '020', NULL, '轿车', 'TC-0003', '沪C10020', '黄磊', '黄磊', '13500000020', NULL, '1号楼0801室',
   '2024-03-01 00:00:00', NULL, '2025-06-30 00:00:00', '已结账，待注销', '本小区业户', '2025-06-30 00:00:00', '1002', 0),
  ('01', 'A', '028', NULL, '轿车', 'TC-0004', NULL, '宏达贸易公司', '吴强', '13500000028', NULL, '滨江路88号',
   '2024-09-01 00:00:00', NULL, NULL, NULL, '非小区业户', '2024-09-01 10:00:00', '1001', 0),
  ('01', 'A', NULL, NULL, '轿车', 'TC-0101', '沪D20001', '郑华', '郑华', '13600000101', NULL, '6号楼0501室',
   '2024-06-01 00:00:00', NULL, NULL, NULL, '本小区租赁户', '2024-06-01 10:00:00', '1002', 0),
  ('01', 'A', NULL, NULL, '摩托车', 'TC-0102', '沪E20002', '冯丽', '冯丽', '13600000102', NULL, '2号楼1102室',
   '2025-01-01 00:00:00', NULL, NULL, NULL, '非小区业户', '2025-01-01 10:00:00', '1002', 0),
  ('01', 'A', '007', NULL, '轿车', 'TC-0005', '沪F10007', '何军', '何军', '13500000007', NULL, '4号楼0201室',
   '2023-07-01 00:00:00', '2024-12-31 00:00:00', '2024-12-31 00:00:00', '车辆出售', '本小区业户', '2024-12-31 10:00:00',
   '1002', 0);
UPDATE [车位申请登记表] SET [Sc] = 0 WHERE [注销日期] IS NOT NULL;

UPDATE [车位说明表] SET [DJ_ID] = (SELECT r.[登记ID] FROM [车位申请登记表] r
                                   WHERE r.[管理处] = [车位说明表].[管理处] AND r.[车库编号] = [车位说明表].[车库编号]
                                     AND r.[车位编号] = [车位说明表].[车位编号] AND r.[注销日期] IS NULL)
WHERE [管理处] = '01' AND [车库编号] = 'A';
UPDATE [车位说明表] SET [车位名称] = '靠柱车位' WHERE [管理处] = '01' AND [车库编号] = 'A' AND [车位编号] = '005';
-- Space 005's standard rate is above what 刘洋 pays: a discount request shows both.
UPDATE [车位说明表] SET [收费标准] = 350 WHERE [管理处] = '01' AND [车库编号] = 'A' AND [车位编号] = '005';

INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [开始日期], [终止日期])
SELECT r.[登记ID], f.[项目], f.[金额], f.[开始], f.[终止]
FROM [车位申请登记表] r
JOIN (SELECT '陈静' AS [车主], 'TC01' AS [项目], 280 AS [金额], '2024-02-01 00:00:00' AS [开始], '2024-06-30 00:00:00' AS [终止]
      UNION ALL SELECT '陈静', 'TC01', 300, '2024-07-01 00:00:00', NULL
      UNION ALL SELECT '陈静', 'TC03', 50, '2024-02-01 00:00:00', NULL
      UNION ALL SELECT '刘洋', 'TC01', 300, '2024-05-01 00:00:00', NULL
      UNION ALL SELECT '黄磊', 'TC01', 260, '2024-03-01 00:00:00', NULL
      UNION ALL SELECT '宏达贸易公司', 'TC01', 320, '2024-09-01 00:00:00', NULL
      UNION ALL SELECT '郑华', 'TC02', 150, '2024-06-01 00:00:00', NULL
      UNION ALL SELECT '冯丽', 'TC02', 150, '2025-01-01 00:00:00', NULL
      UNION ALL SELECT '何军', 'TC01', 300, '2023-07-01 00:00:00', NULL) f ON f.[车主] = r.[车主姓名];

-- Tax items of 绿洲花园's parking fees: the monthly rent's generated receivables carry the
-- service period of their month, the management fee's do not.
INSERT INTO [税控盘收费项目设置] ([管理处], [DH], [生成日期范围]) VALUES
  ('01', 'TC01', '1'),
  ('01', 'TC03', NULL);

-- Space 002 of garage A had an earlier parker, settled and cancelled; 陈静 has paid and unpaid
-- receivables of both her fee items, the first month still at her earlier rate.
INSERT INTO [车位申请登记表] ([登记ID], [管理处], [车库编号], [车位编号], [车型], [停车证编号], [牌照号], [车主姓名], [联系人],
                              [联系电话], [地址], [登记日期], [注销日期], [结账日期], [备注], [用户类型], [updatedate], [CZY_ID],
                              [interacted], [Sc]) VALUES
  (2400, '01', 'A', '002', '轿车', 'TC-0000', '沪A09999', '林涛', '林涛', '13500000099', '3号楼0601室', '2022-03-01 00:00:00',
   '2024-01-31 00:00:00', '2024-01-31 00:00:00', '搬离小区', '本小区业户', '2024-01-31 10:00:00', '1002', 0, 0);

INSERT INTO [WYZJ] ([ZJ_ID], [DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款人], [updatedate])
SELECT m.[标识], r.[登记ID], m.[项目], m.[月], m.[金额], m.[收], m.[收款人], '2024-06-25 10:00:00'
FROM [车位申请登记表] r
JOIN (SELECT 2401 AS [标识], 'TC01' AS [项目], '202406' AS [月], 280 AS [金额], NULL AS [收], NULL AS [收款人]
      UNION ALL SELECT 2402, 'TC01', '202407', 300, '2024-07-03 10:00:00', '李强'
      UNION ALL SELECT 2403, 'TC03', '202407', 50, '2024-07-03 10:00:00', '李强'
      UNION ALL SELECT 2404, 'TC01', '202408', 300, '2024-08-05 10:00:00', '李强'
      UNION ALL SELECT 2405, 'TC03', '202408', 50, '2024-08-05 10:00:00', '李强'
      UNION ALL SELECT 2406, 'TC01', '202409', 300, NULL, NULL
      UNION ALL SELECT 2407, 'TC03', '202409', 50, NULL, NULL) m ON 1 = 1
WHERE r.[车主姓名] = '陈静' AND r.[注销日期] IS NULL;
-- The address search: building 10 of 绿洲花园 in two entrances (2 before 10), room 101 with its
-- owner, room 102 without one, room 201 with two current owners on record.
INSERT INTO [楼表] ([L_ID], [管理处], [地址1], [字1], [地址2], [字2]) VALUES
  (2300, '01', '10', '栋', '10', '单元'),
  (2301, '01', '10', '栋', '2', '单元');
INSERT INTO [室表] ([S_ID], [L_ID], [室]) VALUES
  (2300, 2301, '101'), (2301, 2301, '102'), (2302, 2300, '201');
INSERT INTO [业主表] ([ZH_ID], [S_ID], [姓名], [说明], [进户日期], [移动电话]) VALUES
  (2300, 2300, '孙悦', '新进户', '2021-04-01 00:00:00', '13500002300'),
  (2301, 2302, '吴凡', '新进户', '2020-08-01 00:00:00', '13500002301'),
  (2302, 2302, '吴凡家属', '新进户', '2020-08-01 00:00:00', NULL);

-- Customers of 滨江广场: 宏达贸易 begins the name listed before it, two 江南餐饮 share a name.
INSERT INTO [客户信息] ([客户编号], [客户名称]) VALUES
  ('BJ9', '宏达贸易公司'),
  ('BJ10', '宏达贸易'),
  ('BJ11', '江南餐饮'),
  ('BJ12', '江南餐饮'),
  ('BJ23', '滨江书店');

-- The vehicle group of 陈静 (space 002 of garage A): two current plates, one of them uploaded,
-- and one removed from the group.
INSERT INTO [车辆分组信息] ([ID], [登记ID], [牌照], [上传], [取消日期])
SELECT g.[ID], r.[登记ID], g.[牌照], g.[上传], g.[取消]
FROM [车位申请登记表] r
JOIN (SELECT 2500 AS [ID], '沪A20002' AS [牌照], 1 AS [上传], NULL AS [取消]
      UNION ALL SELECT 2501, '沪A30002', 0, NULL
      UNION ALL SELECT 2502, '沪A40002', NULL, '2025-08-31 00:00:00') g
WHERE r.[车主姓名] = '陈静' AND r.[注销日期] IS NULL;

-- Registrations to change and cancel in garage A of 绿洲花园: space 010 let and unsettled, with
-- receivables of its monthly rent (paid and unpaid) for the settlement window; a parker without a
-- fixed space whose account is settled, ready to be cancelled: settled on 2025-11-30 with the
-- adjustment date 2025-12-31, her months paid before November kept, November and December closed
-- unpaid (adjusted), nothing after them.
INSERT INTO [车位申请登记表] ([登记ID], [管理处], [车库编号], [车位编号], [车位名称], [车型], [停车证编号], [牌照号], [车主姓名],
                              [联系人], [联系电话], [身份证], [地址], [登记日期], [注销日期], [结账日期], [备注], [用户类型],
                              [ZL_ID], [updatedate], [CZY_ID], [interacted]) VALUES
  (2200, '01', 'A', '010', NULL, '轿车', 'TC-0201', '沪G10010', '林峰', '林峰', '13500000010', NULL, '2号楼0601室',
   '2025-09-01 00:00:00', NULL, NULL, NULL, '本小区租赁户', NULL, '2025-09-01 10:00:00', '1001', 0),
  (2201, '01', 'A', NULL, NULL, '轿车', 'TC-0202', '沪H20003', '周敏', '周敏', '13600000103', NULL, '1号楼0302室',
   '2025-02-01 00:00:00', NULL, '2025-11-30 00:00:00', '已结账，待注销', '非小区业户', NULL, '2025-11-30 00:00:00', '1001', 0);
UPDATE [车位说明表] SET [DJ_ID] = 2200 WHERE [管理处] = '01' AND [车库编号] = 'A' AND [车位编号] = '010';

INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [开始日期], [终止日期]) VALUES
  (2200, 'TC01', 300, '2025-09-01 00:00:00', NULL),
  (2201, 'TC01', 150, '2025-02-01 00:00:00', NULL);

INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款人], [ZJ_Jzrq], [ZJ_TZRQ], [updatedate], [CZY_ID]) VALUES
  (2201, 'TC01', '202509', 150, '2025-09-02 10:00:00', '李强', NULL, NULL, '2025-09-01 10:00:00', '1001'),
  (2201, 'TC01', '202510', 150, '2025-10-03 10:00:00', '李强', NULL, NULL, '2025-10-01 10:00:00', '1001'),
  (2201, 'TC01', '202511', 150, NULL, NULL, '2025-11-30 00:00:00', '2025-12-31 00:00:00', '2025-11-30 00:00:00', '1001'),
  (2201, 'TC01', '202512', 150, NULL, NULL, '2025-11-30 00:00:00', '2025-12-31 00:00:00', '2025-11-30 00:00:00', '1001');
INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款人], [updatedate], [CZY_ID]) VALUES
  (2200, 'TC01', '202509', 300, '2025-09-03 10:00:00', '李强', '2025-09-01 10:00:00', '1001'),
  (2200, 'TC01', '202510', 300, '2025-10-08 10:00:00', '李强', '2025-09-01 10:00:00', '1001'),
  (2200, 'TC01', '202511', 300, NULL, NULL, '2025-09-01 10:00:00', '1001'),
  (2200, 'TC01', '202512', 300, NULL, NULL, '2025-09-01 10:00:00', '1001');

-- The cashier's payment methods.
INSERT INTO [收款方式列表] ([收款方式]) VALUES ('现金'), ('微信支付'), ('支付宝');

-- Receivables around December 2026 for the cashier, in garage A of 绿洲花园: 陈静 has paid both
-- her fee items for 2026-10 and owes the months since, the next month billed already; 刘洋 has
-- paid into 2027; 宏达贸易公司 (no plate) has paid 2026-11 and owes this month and the next.
INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款人], [收款方式], [updatedate], [CZY_ID])
SELECT r.[登记ID], m.[项目], m.[月], m.[金额], m.[收], m.[收款人], m.[方式], '2026-09-25 10:00:00', '1001'
FROM [车位申请登记表] r
JOIN (SELECT '陈静' AS [车主], 'TC01' AS [项目], '202610' AS [月], 300 AS [金额], '2026-10-06 00:00:00' AS [收], '李强' AS [收款人], '现金' AS [方式]
      UNION ALL SELECT '陈静', 'TC03', '202610', 50, '2026-10-06 00:00:00', '李强', '现金'
      UNION ALL SELECT '陈静', 'TC01', '202611', 300, NULL, NULL, NULL
      UNION ALL SELECT '陈静', 'TC03', '202611', 50, NULL, NULL, NULL
      UNION ALL SELECT '陈静', 'TC01', '202612', 300, NULL, NULL, NULL
      UNION ALL SELECT '陈静', 'TC03', '202612', 50, NULL, NULL, NULL
      UNION ALL SELECT '陈静', 'TC01', '202701', 300, NULL, NULL, NULL
      UNION ALL SELECT '陈静', 'TC03', '202701', 50, NULL, NULL, NULL
      UNION ALL SELECT '刘洋', 'TC01', '202610', 300, '2026-10-02 00:00:00', '李强', '微信支付'
      UNION ALL SELECT '刘洋', 'TC01', '202611', 300, '2026-10-02 00:00:00', '李强', '微信支付'
      UNION ALL SELECT '刘洋', 'TC01', '202612', 300, '2026-10-02 00:00:00', '李强', '微信支付'
      UNION ALL SELECT '刘洋', 'TC01', '202701', 300, '2026-10-02 00:00:00', '李强', '微信支付'
      UNION ALL SELECT '刘洋', 'TC01', '202702', 300, NULL, NULL, NULL
      UNION ALL SELECT '宏达贸易公司', 'TC01', '202611', 320, '2026-11-03 00:00:00', '张敏', '支付宝'
      UNION ALL SELECT '宏达贸易公司', 'TC01', '202612', 320, NULL, NULL, NULL
      UNION ALL SELECT '宏达贸易公司', 'TC01', '202701', 320, NULL, NULL, NULL) m ON m.[车主] = r.[车主姓名]
WHERE r.[管理处] = '01' AND r.[车库编号] = 'A' AND r.[注销日期] IS NULL;

-- Approval routes of discount requests, one for each band of discount percentages: 管理处主任
-- alone up to 10 percent (and for a raise), then 财务经理 after him; 财务主管 holds no one.
INSERT INTO [停车费优惠签报审批路径设置] ([编号], [名称], [大于], [小于], [流水号]) VALUES
  ('CQ-00000001', '调增审批', -100, 0, 1),
  ('CQ-00000002', '小额优惠审批', 0, 10, 2),
  ('CQ-00000003', '中额优惠审批', 10, 30, 3),
  ('CQ-00000004', '大额优惠审批', 30, 100, 4);
INSERT INTO [停车费优惠签报审批路径设置详细] ([编号], [序], [部门], [岗位]) VALUES
  ('CQ-00000001', 1, 'D01', 'G0102'),
  ('CQ-00000002', 1, 'D01', 'G0102'),
  ('CQ-00000003', 1, 'D01', 'G0102'),
  ('CQ-00000003', 2, 'D09', 'G0901'),
  ('CQ-00000004', 1, 'D01', 'G0102'),
  ('CQ-00000004', 2, 'D09', 'G0901');

-- Receipt stock of the cashier. Types of every kind: 02 holds three lines a receipt, 03 is the
-- electronic invoice, 04 prints through an export file, 09 has a fixed amount and is never
-- offered. 绿洲花园管理处 (D01) holds books of 01 and 02 and of the managed format GL01, and
-- numbers its own format ZD01 itself (three receipts so far); a written-off book of 01 is no
-- longer listed; 滨江广场管理处 (D02) lends D01 its book of 01 (its code stored with blanks).
INSERT INTO [票据类型] ([票据类型代号], [票据类型], [定额], [无票据编号], [行数], [类别], [摘要], [项目], [单价], [数量]) VALUES
  ('01', '停车费收据', 0, 0, NULL, '收据', 1, 1, 1, 1),
  ('02', '增值税普通发票', 0, 0, 3, '发票', 1, 1, 1, 1),
  ('03', '电子发票', 0, 0, 0, '发票', 1, 1, 1, 1),
  ('04', '打印收据', 0, 1, NULL, '收据', 1, 1, 1, 1),
  ('09', '定额停车票', 1, 0, NULL, '收据', 0, 0, 0, 0);

INSERT INTO [票据自定义格式] ([部门编号], [格式名称], [高], [宽], [编号字], [票据管理]) VALUES
  ('D09', '物业通用收据', 93, 190, 'GL01', 1),
  ('D01', '绿洲停车收据', 93, 190, 'ZD01', 0),
  ('D02', '滨江停车收据', 93, 190, 'ZD02', 0);

INSERT INTO [票据入库单] ([入库单编号], [票据类型编号], [税控], [入库时间]) VALUES
  ('SJ2026A', '01', 0, '2026-01-05 09:00:00'),
  ('SJ2025Z', '01', 0, '2025-01-06 09:00:00'),
  ('SJ2026B', '01', 0, '2026-01-05 09:00:00'),
  ('FP2026A', '02', 1, '2026-01-05 09:00:00'),
  ('GL2026A', 'GL01', 0, '2026-01-05 09:00:00');

INSERT INTO [票据领用记录] ([票据领用记录编号], [领用部门代号]) VALUES
  (1, 'D01'), (2, 'D02');

INSERT INTO [票据领用清单] ([领用记录编号], [入库单编号], [核销日期], [归还日期]) VALUES
  (1, 'SJ2026A', NULL, NULL),
  (1, 'SJ2025Z', '2025-12-31 00:00:00', NULL),
  (1, 'FP2026A', NULL, NULL),
  (1, 'GL2026A', NULL, NULL),
  (2, 'SJ2026B', NULL, NULL);

INSERT INTO [票据共用设置] ([共用部门编号], [领用部门编号]) VALUES
  ('D01', 'D02  ');

INSERT INTO [票据] ([入库单编号], [票据编号], [开票日期], [开票部门编号], [付款人], [金额], [税额], [开票人], [收款人], [收款日期],
                    [收款方式], [预开], [无需打印票据], [管理处], [作废日期], [作废原因], [作废人], [流水号]) VALUES
  ('SJ2026A', '00001001', '2026-10-06 10:00:00', 'D01', '陈静【沪A10002】', 700, 0, '李强', '李强', '2026-10-06 10:00:00',
   '现金', 0, 1, '01', NULL, NULL, NULL, NULL),
  ('SJ2026A', '00001002', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '2026-10-08 10:00:00', '打印错误', '李强', NULL),
  ('SJ2026A', '00001003', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('SJ2026A', '00001004', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('SJ2026A', '00001005', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('SJ2025Z', '00000901', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('SJ2026B', '00002001', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('SJ2026B', '00002002', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('FP2026A', '12345601', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('FP2026A', '12345602', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('GL2026A', '00000501', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('GL2026A', '00000502', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('ZD01', '00000001', '2026-09-03 10:00:00', 'D01', '刘洋【沪B10005】', 300, 0, '张敏', '张敏', '2026-09-03 10:00:00',
   '现金', 0, 0, '01', NULL, NULL, NULL, 1),
  ('ZD01', '00000002', '2026-09-05 10:00:00', 'D01', '王芳', 300, 0, '张敏', '张敏', '2026-09-05 10:00:00',
   '现金', 0, 0, '01', NULL, NULL, NULL, 2),
  ('ZD01', '00000003', '2026-10-02 10:00:00', 'D01', '刘洋【沪B10005】', 1200, 0, '张敏', '张敏', '2026-10-02 10:00:00',
   '微信支付', 0, 0, '01', NULL, NULL, NULL, 3);

-- 6 % VAT on 绿洲花园's parking fees, each with its tax item.
UPDATE [税控盘收费项目设置] SET [应税科目] = '5101.01', [SKDH] = '3040502020200000000', [SKXM] = '停车服务', [税率] = '6'
  WHERE [管理处] = '01' AND [DH] = 'TC01';
UPDATE [税控盘收费项目设置] SET [应税科目] = '5101.02', [SKDH] = '3040502020200000000', [SKXM] = '车位管理服务', [税率] = '6'
  WHERE [管理处] = '01' AND [DH] = 'TC03';
INSERT INTO [税控盘收费项目设置] ([管理处], [DH], [生成日期范围], [应税科目], [SKDH], [SKXM], [税率]) VALUES
  ('01', 'TC02', NULL, '5101.01', '3040502020200000000', '停车服务', '6'),
  ('01', 'TC04', NULL, '5101.03', '3040502020200000000', '停车服务', '6');

-- Chart of accounts two levels deep for the invoice item settings; office 01's export numbering
-- is left NULL.
INSERT INTO [财务科目] ([科目代号], [科目名称], [上级科目代号]) VALUES
  ('2241', '其他应付款', NULL),
  ('5101', '主营业务收入', NULL),
  ('5102', '其他业务收入', NULL),
  ('2241.01', '代收水费', '2241'),
  ('5101.01', '停车费收入', '5101'),
  ('5101.02', '车位管理费收入', '5101'),
  ('5101.03', '临时停车费收入', '5101'),
  ('5102.01', '物业管理费收入', '5102');

-- Discount requests of 绿洲花园 in every state, numbered with the office's prefix; the first has a
-- small text file attached.
INSERT INTO [系统设置表] ([名称], [值]) VALUES ('停车费优惠签报字', 'LZ');
INSERT INTO [停车费优惠签报记录] ([编号], [流水号], [日期], [DJ_ID], [车库], [车位], [车牌号], [登记人], [地址], [事由], [收费项目],
                                  [收费标准], [当前收费标准], [实收金额], [调整幅度], [管理处], [签报人], [调整时间], [CzyDH],
                                  [UpdateDate], [提交时间], [审批时间], [审批通过], [数据处理时间], [数据处理人], [作废日期], [作废人])
SELECT v.[编号], v.[流水号], v.[日期], r.[登记ID], 'A 地下车库A区', r.[车位编号], r.[牌照号], r.[车主姓名], r.[地址], v.[事由], 'TC01',
       400, 400, v.[实收金额], (400 - v.[实收金额]) / 4.0, '01', '张敏', v.[调整时间], '1001', v.[日期], v.[提交时间], v.[审批时间],
       v.[审批通过], v.[数据处理时间], v.[数据处理人], v.[作废日期], v.[作废人]
FROM (
  SELECT 'LZ2026-00000001' AS [编号], 1 AS [流水号], '2026-11-20 00:00:00' AS [日期], '沪A10002' AS [牌照号], '老住户长期租用，申请优惠' AS [事由],
         360 AS [实收金额], '2027-01-01 00:00:00' AS [调整时间], NULL AS [提交时间], NULL AS [审批时间], NULL AS [审批通过],
         NULL AS [数据处理时间], NULL AS [数据处理人], NULL AS [作废日期], NULL AS [作废人]
  UNION ALL SELECT 'LZ2026-00000002', 2, '2026-11-05 00:00:00', '沪B10005', '车位靠柱，停车不便', 340, '2026-12-01 00:00:00',
         '2026-11-06 00:00:00', NULL, NULL, NULL, NULL, NULL, NULL
  UNION ALL SELECT 'LZ2026-00000003', 3, '2026-09-10 00:00:00', '沪A10002', '业委会协商价', 380, '2026-10-01 00:00:00',
         '2026-09-11 00:00:00', '2026-09-15 10:00:00', 1, NULL, NULL, NULL, NULL
  UNION ALL SELECT 'LZ2026-00000004', 4, '2026-08-01 00:00:00', '沪B10005', '申请减半收费', 200, '2026-09-01 00:00:00',
         '2026-08-02 00:00:00', '2026-08-05 16:00:00', 0, NULL, NULL, NULL, NULL
  UNION ALL SELECT 'LZ2026-00000005', 5, '2026-03-01 00:00:00', '沪A10002', '年度优惠', 370, '2026-04-01 00:00:00',
         '2026-03-02 00:00:00', '2026-03-20 11:00:00', 1, '2026-04-02 00:00:00', '1001', NULL, NULL
  UNION ALL SELECT 'LZ2026-00000006', 6, '2026-10-12 00:00:00', '沪B10005', '重复填报', 350, '2026-11-01 00:00:00',
         NULL, NULL, NULL, NULL, NULL, '2026-10-13 09:00:00', '1001'
) v JOIN [车位申请登记表] r ON r.[牌照号] = v.[牌照号] AND r.[管理处] = '01' AND r.[注销日期] IS NULL;
INSERT INTO [停车费优惠签报记录附件] ([编号], [附件名称], [附件]) VALUES
  ('LZ2026-00000001', '说明.txt', CAST('业户说明：长期租用车位，按时缴费。' AS BLOB));

-- The submitted requests went along the routes of their percent, 管理处主任 first as garage A asks
-- for the department head: LZ…02 (15 %) waits for 管理处主任, LZ…07 (25 %, 陈静) has passed him and
-- waits for 财务经理, LZ…04 (50 %) was rejected by 财务经理, LZ…05 (7.5 %) was approved by 管理处主任
-- twice. LZ…03, approved by both and not applied yet, lowers 陈静's rent from 300 to 270 from
-- October 2026 (paid), with November on unpaid.
UPDATE [停车费优惠签报记录] SET [收费标准] = 350, [当前收费标准] = 300, [实收金额] = 270, [调整幅度] = 22.8571428571429
WHERE [编号] = 'LZ2026-00000003';
INSERT INTO [停车费优惠签报记录] ([编号], [流水号], [日期], [DJ_ID], [车库], [车位], [车牌号], [登记人], [地址], [事由], [收费项目],
                                  [收费标准], [当前收费标准], [实收金额], [调整幅度], [管理处], [签报人], [调整时间], [CzyDH],
                                  [UpdateDate], [提交时间])
SELECT 'LZ2026-00000007', 7, '2026-12-08 00:00:00', r.[登记ID], 'A 地下车库A区', r.[车位编号], r.[牌照号], r.[车主姓名], r.[地址],
       '业户长期停放，申请调整', 'TC01', 400, 400, 300, 25, '01', '张敏', '2027-01-01 00:00:00', '1001', '2026-12-08 00:00:00',
       '2026-12-09 00:00:00'
FROM [车位申请登记表] r WHERE r.[牌照号] = '沪A10002' AND r.[管理处] = '01' AND r.[注销日期] IS NULL;
INSERT INTO [停车费优惠签报审批路径] ([编号], [序], [部门], [岗位]) VALUES
  ('LZ2026-00000002', 0, 'D01', 'G0102'), ('LZ2026-00000002', 1, 'D01', 'G0102'), ('LZ2026-00000002', 2, 'D09', 'G0901'),
  ('LZ2026-00000003', 0, 'D01', 'G0102'), ('LZ2026-00000003', 1, 'D01', 'G0102'), ('LZ2026-00000003', 2, 'D09', 'G0901'),
  ('LZ2026-00000004', 0, 'D01', 'G0102'), ('LZ2026-00000004', 1, 'D01', 'G0102'), ('LZ2026-00000004', 2, 'D09', 'G0901'),
  ('LZ2026-00000005', 0, 'D01', 'G0102'), ('LZ2026-00000005', 1, 'D01', 'G0102'),
  ('LZ2026-00000007', 0, 'D01', 'G0102'), ('LZ2026-00000007', 1, 'D01', 'G0102'), ('LZ2026-00000007', 2, 'D09', 'G0901');
INSERT INTO [停车费优惠签报审批单] ([编号], [部门], [岗位], [序], [审批意见], [审批时间], [审批结果], [审批人]) VALUES
  ('LZ2026-00000002', 'D01', 'G0102', 0, NULL, NULL, NULL, NULL),
  ('LZ2026-00000003', 'D01', 'G0102', 0, '同意', '2026-09-12 09:00:00', 1, '张敏'),
  ('LZ2026-00000003', 'D01', 'G0102', 1, '同意', '2026-09-12 09:05:00', 1, '张敏'),
  ('LZ2026-00000003', 'D09', 'G0901', 2, '同意，按协商价执行', '2026-09-15 10:00:00', 1, '王丽'),
  ('LZ2026-00000004', 'D01', 'G0102', 0, '同意', '2026-08-03 09:00:00', 1, '张敏'),
  ('LZ2026-00000004', 'D01', 'G0102', 1, '同意', '2026-08-03 09:05:00', 1, '张敏'),
  ('LZ2026-00000004', 'D09', 'G0901', 2, '幅度过大，不同意', '2026-08-05 16:00:00', 0, '王丽'),
  ('LZ2026-00000005', 'D01', 'G0102', 0, '同意', '2026-03-10 09:00:00', 1, '张敏'),
  ('LZ2026-00000005', 'D01', 'G0102', 1, '同意', '2026-03-20 11:00:00', 1, '张敏'),
  ('LZ2026-00000007', 'D01', 'G0102', 0, '同意', '2026-12-10 09:00:00', 1, '张敏'),
  ('LZ2026-00000007', 'D01', 'G0102', 1, '同意', '2026-12-10 09:01:00', 1, '张敏'),
  ('LZ2026-00000007', 'D09', 'G0901', 2, NULL, NULL, NULL, NULL);

-- 绿洲花园管理处 (D01) has closed its books up to the end of November 2026.
INSERT INTO [封帐] ([职能部门代号], [封帐日期]) VALUES ('D01', '2026-11-30 00:00:00');

-- Tax-control printing for 绿洲花园管理处 (D01). The "program" is the screen-input test window,
-- built beside velmora (so inside the folder velmora may start programs from); its window stands
-- at 40,40 and shows the number 00001234. 张敏 (1001) logs in as "kp01". The print script types the
-- invoice into it and copies the number back; the refund script types the original number and
-- reads back 00001235 as the negative invoice. Book SK2026A holds the free numbers.
INSERT INTO [票据税控机] ([ID], [税控机编号], [启用日期], [终止日期], [使用单位], [税控码], [软件名称], [启动后名称]) VALUES
  (1, 'SK-D01-1', '2026-01-05 00:00:00', NULL, 'D01', '0311284755210968', '%程序目录%/velmora_test_window', '税控测试窗口');
INSERT INTO [SKOperator] ([SK_ID], [OperatorNum], [UserNum], [Password]) VALUES
  (1, '1001', 'kp01', 'k8#p');
INSERT INTO [SKStep] ([SK_ID], [Stage], [Operate_step], [Operate_type], [X], [Y], [KeyString], [Remark]) VALUES
  (1, '登录阶段', 1, '延时', '6', NULL, NULL, NULL),
  (1, '登录阶段', 2, '鼠标单击', '250', '63', NULL, NULL),
  (1, '登录阶段', 3, '键盘操作', NULL, NULL, NULL, '输入用户名'),
  (1, '登录阶段', 4, '鼠标单击', '250', '93', NULL, NULL),
  (1, '登录阶段', 5, '键盘操作', NULL, NULL, NULL, '输入密码'),
  (1, '登录阶段', 6, '键盘操作', NULL, NULL, '{ENTER}', NULL),
  (1, NULL, 10, '鼠标单击', '250', '123', NULL, NULL),
  (1, NULL, 11, '键盘操作', NULL, NULL, '^a', NULL),
  (1, NULL, 12, '键盘操作', NULL, NULL, NULL, '输入付款人'),
  (1, NULL, 13, '鼠标单击', '250', '153', NULL, NULL),
  (1, NULL, 14, '键盘操作', NULL, NULL, '^a', NULL),
  (1, NULL, 15, '键盘操作', NULL, NULL, NULL, '按经营项目编号1'),
  (1, NULL, 16, '鼠标单击', '250', '183', NULL, NULL),
  (1, NULL, 17, '键盘操作', NULL, NULL, '^a', NULL),
  (1, NULL, 18, '键盘操作', NULL, NULL, NULL, '输入单价1'),
  (1, NULL, 19, '鼠标单击', '250', '213', NULL, NULL),
  (1, NULL, 20, '键盘操作', NULL, NULL, '^a', NULL),
  (1, NULL, 21, '键盘操作', NULL, NULL, NULL, '输入数量1'),
  (1, NULL, 22, '鼠标单击', '250', '243', NULL, NULL),
  (1, NULL, 23, '键盘操作', NULL, NULL, '^a', NULL),
  (1, NULL, 24, '键盘操作', NULL, NULL, NULL, '输入金额1'),
  (1, NULL, 25, '鼠标单击', '250', '273', NULL, NULL),
  (1, NULL, 26, '键盘操作', NULL, NULL, '^a', NULL),
  (1, NULL, 27, '键盘操作', NULL, NULL, NULL, '输入备注'),
  (1, NULL, 28, '鼠标单击', '250', '303', NULL, NULL),
  (1, NULL, 29, '键盘操作', NULL, NULL, '^a', NULL),
  (1, NULL, 30, '获取发票编号', NULL, NULL, NULL, NULL);
INSERT INTO [SKTPStep] ([SK_ID], [Stage], [Operate_step], [Operate_type], [X], [Y], [KeyString], [Remark]) VALUES
  (1, '登录阶段', 1, '延时', '6', NULL, NULL, NULL),
  (1, '登录阶段', 2, '鼠标单击', '250', '63', NULL, NULL),
  (1, '登录阶段', 3, '键盘操作', NULL, NULL, NULL, '输入用户名'),
  (1, '登录阶段', 4, '鼠标单击', '250', '93', NULL, NULL),
  (1, '登录阶段', 5, '键盘操作', NULL, NULL, NULL, '输入密码'),
  (1, '登录阶段', 6, '键盘操作', NULL, NULL, '{ENTER}', NULL),
  (1, NULL, 10, '鼠标单击', '250', '333', NULL, NULL),
  (1, NULL, 11, '键盘操作', NULL, NULL, '^a', NULL),
  (1, NULL, 12, '键盘操作', NULL, NULL, NULL, '输入原发票号码'),
  (1, NULL, 13, '鼠标单击', '250', '273', NULL, NULL),
  (1, NULL, 14, '键盘操作', NULL, NULL, '^a', NULL),
  (1, NULL, 15, '键盘操作', NULL, NULL, '00001235', NULL),
  (1, NULL, 16, '键盘操作', NULL, NULL, '^a', NULL),
  (1, NULL, 17, '获取发票编号', NULL, NULL, NULL, NULL);
INSERT INTO [SKSfxm] ([税控ID], [项目编号], [项目名称], [XM_Num], [XM_Name], [XM_Xu]) VALUES
  (1, 'TC01', '固定车位月租', '101', '停车服务', 1),
  (1, 'TC02', '非固定车位月租', '102', '停车服务', 2),
  (1, 'TC03', '车位管理费', '103', '车位管理服务', 3);
INSERT INTO [票据入库单] ([入库单编号], [票据类型编号], [税控], [入库时间]) VALUES
  ('SK2026A', '02', 1, '2026-01-05 09:00:00');
INSERT INTO [票据领用清单] ([领用记录编号], [入库单编号], [核销日期], [归还日期]) VALUES
  (1, 'SK2026A', NULL, NULL);
INSERT INTO [票据] ([入库单编号], [票据编号]) VALUES
  ('SK2026A', '00001233'), ('SK2026A', '00001234'), ('SK2026A', '00001235'), ('SK2026A', '00001236');
-- VAT invoice exports of 绿洲花园 are numbered 888 followed by eight digits, from 1.
UPDATE [设置管理处] SET [编号字] = 888, [起始编号] = 1 WHERE [GYD_DH] = '01';
-- The settlement window: 林峰 of space 010 (registration 2200) also pays the space's management
-- fee since June 2026; around December 2026 his account holds paid months to keep, unpaid months
-- before this month and paid months from it on, and a month to delete.
INSERT INTO [车位收费项目表] ([登记ID], [项目代号], [实收金额], [开始日期], [终止日期]) VALUES
  (2200, 'TC03', 50, '2026-06-01 00:00:00', NULL);
INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款人], [ZJ_Jzrq], [updatedate], [CZY_ID]) VALUES
  (2200, 'TC01', '202609', 300, '2026-09-04 10:00:00', '李强', NULL, '2026-06-01 10:00:00', '1001'),
  (2200, 'TC01', '202610', 300, '2026-10-05 10:00:00', '李强', NULL, '2026-06-01 10:00:00', '1001'),
  (2200, 'TC01', '202611', 300, NULL, NULL, NULL, '2026-06-01 10:00:00', '1001'),
  (2200, 'TC01', '202612', 300, '2026-10-05 10:00:00', '李强', NULL, '2026-06-01 10:00:00', '1001'),
  (2200, 'TC01', '202701', 300, '2026-10-05 10:00:00', '李强', NULL, '2026-06-01 10:00:00', '1001'),
  (2200, 'TC01', '202702', 300, NULL, NULL, NULL, '2026-06-01 10:00:00', '1001'),
  (2200, 'TC03', '202611', 50, NULL, NULL, NULL, '2026-06-01 10:00:00', '1001'),
  (2200, 'TC03', '202612', 50, '2026-10-05 10:00:00', '李强', NULL, '2026-06-01 10:00:00', '1001');
-- Prepaid months in the cashier: 郑华 (garage A, no fixed space) is billed only up to this month,
-- 2026-12, so a year ahead needs twelve bills; 刘洋 is billed two months ahead and 陈静 has two
-- current fee items (both above).
INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款人], [收款方式], [updatedate], [CZY_ID])
SELECT r.[登记ID], 'TC02', m.[月], 150, m.[收], m.[收款人], m.[方式], '2026-10-25 10:00:00', '1001'
FROM [车位申请登记表] r
JOIN (SELECT '202611' AS [月], '2026-11-04 00:00:00' AS [收], '张敏' AS [收款人], '现金' AS [方式]
      UNION ALL SELECT '202612', NULL, NULL, NULL) m ON 1 = 1
WHERE r.[车主姓名] = '郑华' AND r.[注销日期] IS NULL;
-- Collection reports: receivables of 2025 in garage A of 绿洲花园 for the three kinds of payer.
-- 郑华 (no fixed space) pays on the 5th of each month, by cash or WeChat (March's method was not
-- recorded), May part-paid (its management fee still owed), November and December open; 黄磊
-- (space 020, settled in June) paid January to May on one day, with March's management fee, and
-- June by his settlement receipt; 孙丽 (holder of space 015) paid January to August by Alipay.
INSERT INTO [WYZJ] ([DJ_ID], [CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款方式], [updatedate])
WITH RECURSIVE m(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM m WHERE k < 12)
SELECT r.[登记ID], NULL, 'TC02', '2025' || SUBSTR('0' || k, -2, 2), 150,
       CASE WHEN k <= 10 THEN '2025-' || SUBSTR('0' || k, -2, 2) || '-05 10:30:00' END,
       CASE WHEN k > 10 OR k = 3 THEN NULL WHEN k % 2 = 0 THEN '微信支付' ELSE '现金' END, '2025-01-05 10:30:00'
FROM m JOIN [车位申请登记表] r ON r.[管理处] = '01' AND r.[车主姓名] = '郑华';
INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [updatedate])
SELECT [登记ID], 'TC03', '202505', 30, '2025-05-01 00:00:00' FROM [车位申请登记表] WHERE [管理处] = '01' AND [车主姓名] = '郑华';
INSERT INTO [WYZJ] ([DJ_ID], [CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款方式], [updatedate])
WITH RECURSIVE m(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM m WHERE k < 5)
SELECT r.[登记ID], NULL, 'TC01', '20250' || k, 300, '2025-01-10 09:00:00', '现金', '2025-01-10 09:00:00'
FROM m JOIN [车位申请登记表] r ON r.[管理处] = '01' AND r.[车主姓名] = '黄磊';
INSERT INTO [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款方式], [发票号码], [updatedate])
SELECT [登记ID], 'TC03', '202503', 50, '2025-01-10 09:00:00', '现金', NULL, '2025-01-10 09:00:00'
FROM [车位申请登记表] WHERE [管理处] = '01' AND [车主姓名] = '黄磊'
UNION ALL
SELECT [登记ID], 'TC01', '202506', 300, '2025-06-30 16:00:00', '微信支付', '0000120', '2025-06-30 16:00:00'
FROM [车位申请登记表] WHERE [管理处] = '01' AND [车主姓名] = '黄磊';
INSERT INTO [WYZJ] ([DJ_ID], [CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ], [收款方式], [updatedate])
WITH RECURSIVE m(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM m WHERE k < 12)
SELECT NULL, p.[ID], 'TC03', '2025' || SUBSTR('0' || k, -2, 2), 80,
       CASE WHEN k <= 8 THEN '2025-' || SUBSTR('0' || k, -2, 2) || '-01 09:00:00' END,
       CASE WHEN k <= 8 THEN '支付宝' END, '2025-01-01 09:00:00'
FROM m JOIN [车位产权] p ON p.[产权人] = '孙丽';


-- Approval paths of settlement refund vouchers: 管理处 departments go to their head first (张敏 of
-- 绿洲花园管理处 holds that post since 2015), then to 财务经理; 职能部门 departments go straight to
-- 财务经理 (step "1"); departments of any other category have no path (approved at once).
UPDATE [岗位信息new] SET [起始日期] = '2015-01-01 00:00:00' WHERE [岗位代号] IN ('G0102', 'G0901');
INSERT INTO [报销审批路径设置] ([ID], [审批路径代号], [审批路径名称], [本部门主管审批], [本部门审批岗位], [报销部门类别代号], [报销类别]) VALUES
  (1, 'JZTK-01', '管理处结账退款', 1, NULL, '01', '结账退款'),
  (2, 'JZTK-02', '职能部门结账退款', 0, NULL, '02', '结账退款');
INSERT INTO [报销审批路径] ([报销审批ID], [审批环节序号], [部门代号], [岗位代号]) VALUES
  (1, '1', 'D09', 'G0901'),
  (2, '1', 'D09', 'G0901');

-- Settlement receipts: more free numbers in the tax-control book SK2026A for a printed settlement
-- invoice (and its reprint), and an invoice book SG2026A of 绿洲 outside the tax-control program for
-- receipts written by hand (space 002 of 绿洲 has back-charges to settle).
INSERT INTO [票据入库单] ([入库单编号], [票据类型编号], [税控], [入库时间]) VALUES
  ('SG2026A', '02', 0, '2026-01-05 09:00:00');
INSERT INTO [票据领用清单] ([领用记录编号], [入库单编号], [核销日期], [归还日期]) VALUES
  (1, 'SG2026A', NULL, NULL);
INSERT INTO [票据] ([入库单编号], [票据编号]) VALUES
  ('SK2026A', '00001237'), ('SK2026A', '00001238'), ('SK2026A', '00001239'), ('SK2026A', '00001240'),
  ('SG2026A', '00000501'), ('SG2026A', '00000502'), ('SG2026A', '00000503');
