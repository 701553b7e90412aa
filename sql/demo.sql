-- Demo data of the embedded default database: for trying the program out, not for real work.
-- Logins: 1001 / 1234 (张敏, two positions), 1002 / 1234 (李强, one position).

INSERT INTO [职能部门类别] ([部门类别代号], [部门类别名称]) VALUES
  ('01', '管理处'), ('02', '职能部门');

INSERT INTO [岗位类别] ([岗位类别编号], [岗位类别名称]) VALUES
  ('01', '管理岗'), ('02', '操作岗');

INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称], [职能部门类别代号], [终止日期]) VALUES
  ('D01', '绿洲花园管理处', '01', NULL),
  ('D02', '滨江广场管理处', '01', NULL),
  ('D09', '财务部', '02', NULL);

INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [商用物业], [终止日期]) VALUES
  ('01', '绿洲花园', 'D01', 0, NULL),
  ('02', '滨江广场', 'D02', 1, NULL);

INSERT INTO [岗位信息new] ([岗位代号], [岗位名称], [职能部门代号], [岗位类别代号], [工号], [部门主管], [终止日期]) VALUES
  ('G0101', '收费员', 'D01', '02', '1002', 0, NULL),
  ('G0102', '管理处主任', 'D01', '01', '1001', 1, NULL),
  ('G0201', '收费员', 'D02', '02', '1001', 0, NULL);

INSERT INTO [员工档案] ([工号], [帐号密码], [姓名], [离职日期]) VALUES
  ('1001', '1234', '张敏', NULL),
  ('1002', '1234', '李强', NULL);

INSERT INTO [岗位员工new] ([员工代号], [岗位代号], [主要岗位], [离岗日期]) VALUES
  ('1001', 'G0102', 1, NULL),
  ('1001', 'G0201', 0, NULL),
  ('1002', 'G0101', 1, NULL);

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
  ('G2', '停车费优惠签报审批路径设置', 1);

INSERT INTO [岗位权限设置] ([组代号], [岗位代号], [授权]) VALUES
  ('G1', 'G0101', 1),
  ('G1', 'G0102', 1),
  ('G2', 'G0102', 1),
  ('G1', 'G0201', 1);

INSERT INTO [专项审核权限表] ([类型], [部门代号], [岗位代号]) VALUES
  ('Parvane', 'D01', 'G0102');

-- 李强 of 绿洲花园 may also work for 滨江广场.
INSERT INTO [授权小区] ([工号], [管理处代号]) VALUES
  ('1002', '02');
