-- Velmora schema for SQL Server: the tables as this program reads and writes them.
-- Keep in step with sqlite.sql: the same tables with the same columns.

-- Organisation, login and permissions (written by the suite, read here)
CREATE TABLE [员工档案] (
  [工号] nvarchar(20) NOT NULL PRIMARY KEY,
  [帐号密码] nvarchar(50) NULL,
  [姓名] nvarchar(50) NULL,
  [离职日期] datetime NULL
);

CREATE TABLE [职能部门类别] (
  [部门类别代号] nvarchar(20) NOT NULL PRIMARY KEY,
  [部门类别名称] nvarchar(50) NULL
);

CREATE TABLE [岗位类别] (
  [岗位类别编号] nvarchar(20) NOT NULL PRIMARY KEY,
  [岗位类别名称] nvarchar(50) NULL
);

CREATE TABLE [职能部门new] (
  [职能部门编号] nvarchar(20) NOT NULL PRIMARY KEY,
  [职能部门名称] nvarchar(100) NULL,
  [职能部门类别代号] nvarchar(20) NULL,
  [终止日期] datetime NULL,
  [显示协调位置] int NULL
);

CREATE TABLE [岗位信息new] (
  [岗位代号] nvarchar(20) NOT NULL PRIMARY KEY,
  [岗位名称] nvarchar(100) NULL,
  [职能部门代号] nvarchar(20) NULL,
  [岗位类别代号] nvarchar(20) NULL,
  [工号] nvarchar(20) NULL,
  [部门主管] int NOT NULL DEFAULT 0,
  [起始日期] datetime NULL,
  [终止日期] datetime NULL,
  [终止原因] nvarchar(100) NULL
);

CREATE TABLE [岗位员工new] (
  [id] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [员工代号] nvarchar(20) NOT NULL,
  [岗位代号] nvarchar(20) NOT NULL,
  [主要岗位] bit NOT NULL DEFAULT 0,
  [离岗日期] datetime NULL
);

CREATE TABLE [GroupPrivilege] (
  [GroupID] nvarchar(20) NOT NULL,
  [FormName] nvarchar(100) NOT NULL,
  [Popedom] int NOT NULL DEFAULT 0,
  PRIMARY KEY ([GroupID], [FormName])
);

CREATE TABLE [岗位权限设置] (
  [id] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [组代号] nvarchar(20) NOT NULL,
  [岗位代号] nvarchar(20) NOT NULL,
  [授权] int NOT NULL DEFAULT 0
);

CREATE TABLE [专项审核权限表] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [类型] nvarchar(50) NULL,
  [部门代号] nvarchar(20) NULL,
  [岗位代号] nvarchar(20) NULL
);

CREATE TABLE [设置管理处] (
  [GYD_DH] nvarchar(20) NOT NULL PRIMARY KEY,
  [GYD_Name] nvarchar(100) NULL,
  [对应部门代号] nvarchar(20) NULL,
  [商用物业] smallint NULL DEFAULT 0,
  [终止日期] datetime NULL,
  [编号字] int NULL,
  [起始编号] int NULL
);

CREATE TABLE [授权小区] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [工号] nvarchar(20) NOT NULL,
  [管理处代号] nvarchar(20) NOT NULL
);

-- Audit log: one row per change a set-up window records (insert only; nothing reads it)
CREATE TABLE [事务记录] (
  [代号] nvarchar(20) NULL,
  [日期] datetime NULL,
  [操作] nvarchar(200) NULL,
  [表名] nvarchar(50) NULL,
  [窗体] nvarchar(100) NULL
);

-- Fee items of the suite (read here): 收费类别 "停车收费" marks parking fee items
CREATE TABLE [SETUPSFXM] (
  [DH] nvarchar(20) NOT NULL PRIMARY KEY,
  [XM] nvarchar(100) NULL,
  [收费类别] nvarchar(50) NULL,
  [对应科目] nvarchar(50) NULL,
  [应税科目] nvarchar(50) NULL,
  [显示名称] nvarchar(100) NULL,
  [终止日期] datetime NULL
);

-- Vehicle types; 限停 names the types admitted on a space of this type, each followed by ","
-- (NULL admits every type)
CREATE TABLE [车型] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [车型] nvarchar(50) NULL,
  [种类] nvarchar(20) NULL,
  [限停] nvarchar(1000) NULL,
  [updatedate] datetime NULL,
  [interacted] int NULL,
  [Sc] int NULL DEFAULT 0,
  [CZY_ID] nvarchar(20) NULL
);

-- Garages of the management offices; 车库编号 is unique among an office's rows with Sc = 0
CREATE TABLE [车库名] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [管理处] nvarchar(20) NULL,
  [车库编号] nvarchar(20) NULL,
  [车库名] nvarchar(100) NULL,
  [容量] smallint NULL,
  [车位编号字] nvarchar(20) NULL,
  [收费项目] nvarchar(20) NULL,
  [无固定车位收费标准] money NOT NULL DEFAULT 0,
  [主管审批] smallint NULL DEFAULT 0,
  [说明] nvarchar(200) NULL,
  [updatedate] datetime NULL,
  [interacted] int NULL,
  [Sc] int NULL DEFAULT 0,
  [CZY_ID] nvarchar(20) NULL
);
-- The reports join an office's garage by its number.
CREATE INDEX [车库名_车库] ON [车库名] ([管理处], [车库编号]);

-- Each garage's link to its outside parking-lot system; 系统 holds a 停车场系统名称.名称.
-- 口令 is stored as typed: the cashier sends it on to the parking-lot agent.
CREATE TABLE [车库接口设置] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [车库ID] int NULL,
  [系统] nvarchar(50) NULL,
  [服务器] nvarchar(200) NULL,
  [数据库] nvarchar(100) NULL,
  [用户名] nvarchar(100) NULL,
  [口令] nvarchar(100) NULL
);

-- Kinds of parking-lot systems; 说明 is the TCP port of the kind's interface agent
CREATE TABLE [停车场系统名称] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [名称] nvarchar(50) NULL,
  [说明] nvarchar(50) NULL,
  [接口] nvarchar(100) NULL
);

-- The temporary-parking tariff of a garage, one row per garage. 时段计费标准 holds the periods
-- as "时长|标准|说明" entries joined by "{}"; 零点计费 1 starts charging again at midnight.
CREATE TABLE [车库临停计费标准] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [车库ID] int NULL,
  [免费时间] decimal(18,4) NULL,
  [零点计费] smallint NULL,
  [计零点时间] decimal(18,4) NULL,
  [上限额] money NULL,
  [时段计费标准] nvarchar(2000) NULL,
  [收费项目] nvarchar(20) NULL
);

-- Parking spaces of a garage. 车位编号 places the space in map cell n - 1 (n: the number it
-- starts with). The holder columns repeat those of the latest 车位产权 row, named by 产权人ID;
-- DJ_ID is the registration that occupies the space (NULL: free).
CREATE TABLE [车位说明表] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [管理处] nvarchar(20) NULL,
  [车库编号] nvarchar(20) NULL,
  [车位编号] nvarchar(20) NULL,
  [车位名称] nvarchar(50) NULL,
  [车型] nvarchar(50) NULL,
  [产权类别] nvarchar(50) NULL,
  [自用] smallint NULL DEFAULT 0,
  [位置说明] nvarchar(200) NULL,
  [收费标准] money NULL DEFAULT 0,
  [收费项目] nvarchar(20) NULL,
  [费用] money NULL DEFAULT 0,
  [产权人] nvarchar(100) NULL,
  [ZH_ID] int NULL,
  [车牌号] nvarchar(50) NULL,
  [联系电话] nvarchar(50) NULL,
  [购买时间] datetime NULL,
  [计费日期] datetime NULL,
  [产权人ID] int NULL,
  [DJ_ID] int NULL,
  [备注] nvarchar(200) NULL,
  [updatedate] datetime NULL,
  [interacted] int NULL,
  [Sc] int NULL DEFAULT 0,
  [CZY_ID] nvarchar(20) NULL
);
-- Spaces are looked up by office, garage and number. That a number is live (Sc 0) once per garage
-- is kept by the windows' locked check alone: a filtered unique index would refuse writes from
-- sessions without its SET options.
CREATE INDEX [车位说明表_车位] ON [车位说明表] ([管理处], [车库编号], [车位编号]);

-- Holder periods of a space; the open one has 结账日期 NULL. WYZJ.CW_ID names a period's receivables.
CREATE TABLE [车位产权] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [车位ID] int NULL,
  [产权人] nvarchar(100) NULL,
  [ZH_ID] int NULL,
  [联系电话] nvarchar(50) NULL,
  [车牌号] nvarchar(50) NULL,
  [购买时间] datetime NULL,
  [计费日期] datetime NULL,
  [收费项目] nvarchar(20) NULL,
  [费用] money NULL DEFAULT 0,
  [自用] smallint NULL DEFAULT 0,
  [产权类别] nvarchar(50) NULL,
  [结账日期] datetime NULL
);
-- The collection status report finds a space's holder periods.
CREATE INDEX [车位产权_车位] ON [车位产权] ([车位ID]);

-- Space categories; 颜色 is red + 256 * green + 65536 * blue. Spaces name their category by 类别.
CREATE TABLE [车位产权类别] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [类别] nvarchar(50) NULL,
  [颜色] int NULL,
  [显示] smallint NOT NULL DEFAULT 1
);

-- Receivables: one row per year-month, fee item and payer. A holder period's rows carry its
-- 车位产权.ID in CW_ID (DJ_ID NULL), a registration's rows its 登记ID in DJ_ID. ZJ_SKRQ set:
-- paid; ZJ_Jzrq set: closed by a settlement.
CREATE TABLE [WYZJ] (
  [ZJ_ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [CW_ID] int NULL,
  [DJ_ID] int NULL,
  [ZH_ID] int NULL,
  [ZJ_LX] nvarchar(20) NULL,
  [ZJ_CNY] varchar(6) NULL,
  [ZJ_JE] money NULL,
  [ZJ_SKRQ] datetime NULL,
  [收款人] nvarchar(50) NULL,
  [ZJ_Jzrq] datetime NULL,
  [ZJ_TZRQ] datetime NULL,
  [ZJ_TKRQ] datetime NULL,
  [updatedate] datetime NULL,
  [客户编号] nvarchar(50) NULL,
  [ZL_ID] int NULL,
  [ZJ_DX] nvarchar(100) NULL,
  [日期范围] nvarchar(50) NULL,
  [CZY_ID] nvarchar(50) NULL,
  [收款方式] nvarchar(50) NULL,
  [收入] money NULL,
  [发票号码] nvarchar(50) NULL,
  [票据入库单编号] nvarchar(50) NULL,
  [交易订单号] nvarchar(100) NULL,
  [商户订单号] nvarchar(100) NULL,
  [ZJ_Bdrq] datetime NULL,
  [退款凭证编号] nvarchar(50) NULL,
  [FWXZ_DH] nvarchar(20) NULL,
  [备注] nvarchar(255) NULL
);
-- The month guard looks a month up by payer and item; the collection status report reads the
-- amount and the collection date of a payer's months from the index alone.
CREATE INDEX [WYZJ_CW_ID] ON [WYZJ] ([CW_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ]);
CREATE INDEX [WYZJ_DJ_ID] ON [WYZJ] ([DJ_ID], [ZJ_LX], [ZJ_CNY], [ZJ_JE], [ZJ_SKRQ]);

-- The tax item of a fee item per office; 生成日期范围 not NULL: its generated receivables carry
-- the service period of their month. 税率 is the percentage as typed ("6" for 6 %).
CREATE TABLE [税控盘收费项目设置] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [管理处] nvarchar(20) NULL,
  [DH] nvarchar(20) NULL,
  [生成日期范围] nvarchar(50) NULL,
  [应税科目] nvarchar(50) NULL,
  [SKDH] nvarchar(50) NULL,
  [SKXM] nvarchar(100) NULL,
  [税率] nvarchar(20) NULL
);

-- The estate's buildings, rooms and owners (the suite writes them; read here). A building's
-- address is 地址1 字1 地址2 字2 地址3 字3 地址4 字4 joined; 说明 "新进户" marks a room's current owner.
CREATE TABLE [楼表] (
  [L_ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [管理处] nvarchar(20) NULL,
  [地址1] nvarchar(50) NULL, [字1] nvarchar(10) NULL,
  [地址2] nvarchar(50) NULL, [字2] nvarchar(10) NULL,
  [地址3] nvarchar(50) NULL, [字3] nvarchar(10) NULL,
  [地址4] nvarchar(50) NULL, [字4] nvarchar(10) NULL
);

CREATE TABLE [室表] (
  [S_ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [L_ID] int NULL,
  [室] nvarchar(50) NULL
);

CREATE TABLE [业主表] (
  [ZH_ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [S_ID] int NULL,
  [姓名] nvarchar(100) NULL,
  [说明] nvarchar(50) NULL,
  [进户日期] datetime NULL,
  [移动电话] nvarchar(50) NULL
);

-- Holder changes of spaces, fed to an outside system; every value is text.
CREATE TABLE [ownerChange] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [type] nvarchar(10) NULL,
  [projId] nvarchar(20) NULL,
  [entityId] nvarchar(20) NULL,
  [roomMemberName] nvarchar(100) NULL,
  [roomMemberMobile] nvarchar(50) NULL,
  [CZYDH] nvarchar(20) NULL,
  [UpdateDate] nvarchar(30) NULL
);
-- Periodic registrations of parkers: to a space (车位编号) or to a garage without a fixed space
-- (车位编号 NULL). 注销日期 NULL: active; 结账日期 NULL: not settled. The space's DJ_ID points back
-- at an active fixed registration.
CREATE TABLE [车位申请登记表] (
  [登记ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [管理处] nvarchar(20) NULL,
  [车库编号] nvarchar(20) NULL,
  [车位编号] nvarchar(20) NULL,
  [车位名称] nvarchar(50) NULL,
  [车型] nvarchar(50) NULL,
  [停车证编号] nvarchar(50) NULL,
  [牌照号] nvarchar(50) NULL,
  [车主姓名] nvarchar(100) NULL,
  [联系人] nvarchar(50) NULL,
  [联系电话] nvarchar(50) NULL,
  [身份证] nvarchar(50) NULL,
  [地址] nvarchar(200) NULL,
  [登记日期] datetime NULL,
  [注销日期] datetime NULL,
  [结账日期] datetime NULL,
  [备注] nvarchar(200) NULL,
  [用户类型] nvarchar(20) NULL,
  [ZH_ID] int NULL,
  [客户编号] nvarchar(50) NULL,
  [ZL_ID] int NULL,
  [收费ID] int NULL,
  [updatedate] datetime NULL,
  [CZY_ID] nvarchar(20) NULL,
  [interacted] smallint NULL,
  [Sc] smallint NULL
);
-- Also finds a space's registrations, which the collection reports join by office, garage and number.
CREATE INDEX [车位申请登记表_车库] ON [车位申请登记表] ([管理处], [车库编号], [车位编号]);

-- The monthly fee items of a registration; 终止日期 NULL: the current rate of its item.
CREATE TABLE [车位收费项目表] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [登记ID] int NULL,
  [项目代号] nvarchar(20) NULL,
  [实收金额] money NULL,
  [开始日期] datetime NULL,
  [终止日期] datetime NULL
);
CREATE INDEX [车位收费项目表_登记ID] ON [车位收费项目表] ([登记ID]);

-- The suite's customers of commercial offices (read only here); not kept per office.
CREATE TABLE [客户信息] (
  [客户编号] nvarchar(50) NULL,
  [客户名称] nvarchar(100) NULL
);

-- Further vehicles grouped under a registration, filled outside this program; 取消日期 NULL while
-- the plate belongs to the group.
CREATE TABLE [车辆分组信息] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [登记ID] int NULL,
  [牌照] nvarchar(20) NULL,
  [上传] bit NULL,
  [取消日期] datetime NULL
);
CREATE INDEX [车辆分组信息_登记ID] ON [车辆分组信息] ([登记ID]);

-- Payment methods of the suite (read here); a collection stores the method's text.
CREATE TABLE [收款方式列表] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [收款方式] nvarchar(50) NULL
);

-- Parent history of departments (the suite writes it; read here): a department's current parent
-- is 上级部门编号 of its row with the greatest 起始日期; NULL or empty for a top-level department.
CREATE TABLE [上级部门new] (
  [职能部门编号] nvarchar(20) NOT NULL,
  [上级部门编号] nvarchar(20) NULL,
  [起始日期] datetime NULL
);
CREATE INDEX [上级部门new_部门] ON [上级部门new] ([职能部门编号], [起始日期]);

-- Approval routes of discount requests: a route applies to a request whose discount percent p
-- satisfies 大于 < p <= 小于. 编号 is "CQ-" and an eight-digit serial (流水号) when generated, or
-- typed (流水号 0).
CREATE TABLE [停车费优惠签报审批路径设置] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [编号] nvarchar(50) NOT NULL,
  [名称] nvarchar(100) NULL,
  [大于] decimal(18,4) NULL,
  [小于] decimal(18,4) NULL,
  [流水号] int NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX [停车费优惠签报审批路径设置_编号] ON [停车费优惠签报审批路径设置] ([编号]);

-- The steps of a route, tied to it by its 编号 and approved in the order of 序: each names a
-- department and a position, whose holder approves.
CREATE TABLE [停车费优惠签报审批路径设置详细] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [编号] nvarchar(50) NULL,
  [序] int NULL,
  [部门] nvarchar(20) NULL,
  [岗位] nvarchar(20) NULL
);
CREATE INDEX [停车费优惠签报审批路径设置详细_编号] ON [停车费优惠签报审批路径设置详细] ([编号], [序]);

-- Receipt stock. The suite keeps the types, stocks the books (票据入库单) in, issues them to
-- departments (票据领用记录 with its books in 票据领用清单; 核销日期 or 归还日期 set: no longer
-- held) and lets departments use another's books (票据共用设置); a department's own receipt
-- layouts are 票据自定义格式 (票据管理 0: numbered by this program; 1: used with issued books).
-- One 票据 row per receipt number: free while 开票日期 and 作废日期 are NULL; its lines are
-- 票据开票数据. Flags are 0 or 1.
CREATE TABLE [票据类型] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [票据类型代号] nvarchar(20) NULL,
  [票据类型] nvarchar(50) NULL,
  [定额] bit NULL,
  [无票据编号] bit NULL,
  [行数] int NULL,
  [类别] nvarchar(20) NULL,
  [摘要] bit NULL,
  [项目] bit NULL,
  [单价] bit NULL,
  [数量] bit NULL
);

CREATE TABLE [票据入库单] (
  [入库单编号] nvarchar(50) NOT NULL,
  [票据类型编号] nvarchar(20) NULL,
  [税控] bit NULL,
  [入库时间] datetime NULL
);
CREATE UNIQUE INDEX [票据入库单_编号] ON [票据入库单] ([入库单编号]);

CREATE TABLE [票据领用记录] (
  [票据领用记录编号] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [领用部门代号] nvarchar(20) NULL
);

CREATE TABLE [票据领用清单] (
  [领用记录编号] int NULL,
  [入库单编号] nvarchar(50) NULL,
  [核销日期] datetime NULL,
  [归还日期] datetime NULL
);
CREATE INDEX [票据领用清单_领用记录] ON [票据领用清单] ([领用记录编号]);

CREATE TABLE [票据共用设置] (
  [共用部门编号] nvarchar(20) NULL,
  [领用部门编号] nvarchar(20) NULL
);

CREATE TABLE [票据自定义格式] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [部门编号] nvarchar(20) NULL,
  [格式名称] nvarchar(50) NULL,
  [高] decimal(18,4) NULL,
  [宽] decimal(18,4) NULL,
  [编号字] nvarchar(50) NULL,
  [票据管理] int NULL
);

CREATE TABLE [票据] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [入库单编号] nvarchar(50) NULL,
  [票据编号] nvarchar(50) NULL,
  [开票日期] datetime NULL,
  [开票部门编号] nvarchar(20) NULL,
  [付款人] nvarchar(200) NULL,
  [金额] money NULL,
  [税额] money NULL,
  [开票人] nvarchar(50) NULL,
  [收款人] nvarchar(50) NULL,
  [收款日期] datetime NULL,
  [收款方式] nvarchar(50) NULL,
  [预开] bit NULL,
  [无需打印票据] bit NULL,
  [管理处] nvarchar(20) NULL,
  [DJ_ID] int NULL,
  [ZH_ID] int NULL,
  [合同编号] nvarchar(50) NULL,
  [地址] nvarchar(255) NULL,
  [税号] nvarchar(50) NULL,
  [账号] nvarchar(100) NULL,
  [备注] nvarchar(255) NULL,
  [PDFURL] nvarchar(500) NULL,
  [SPURL] nvarchar(500) NULL,
  [作废日期] datetime NULL,
  [作废原因] nvarchar(100) NULL,
  [作废人] nvarchar(50) NULL,
  [核销日期] datetime NULL,
  [流水号] int NULL
);
CREATE UNIQUE INDEX [票据_编号] ON [票据] ([入库单编号], [票据编号]);

CREATE TABLE [票据开票数据] (
  [票据编号] nvarchar(50) NULL,
  [入库单编号] nvarchar(50) NULL,
  [票据ID] int NULL,
  [项目] nvarchar(100) NULL,
  [摘要] nvarchar(500) NULL,
  [单位] nvarchar(20) NULL,
  [数量] decimal(18,4) NULL,
  [单价] decimal(18,6) NULL,
  [金额] money NULL,
  [税率] decimal(9,4) NULL,
  [税额] money NULL,
  [科目代号] nvarchar(50) NULL,
  [收费项目代号] nvarchar(20) NULL,
  [应税科目] nvarchar(50) NULL,
  [不含税单价] decimal(18,6) NULL,
  [不含税金额] money NULL,
  [非日常] bit NULL
);
CREATE INDEX [票据开票数据_票据] ON [票据开票数据] ([票据ID]);

-- Tax-control configuration (the suite writes it; read here). A department's current program row
-- has no 终止日期: the program's path and its main window's title. SKOperator holds each user's
-- login in that program; SKStep (printing) and SKTPStep (refunds) its step scripts in
-- Operate_step order, Stage "登录阶段" marking login steps; SKSfxm maps fee items to its items.
CREATE TABLE [票据税控机] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [税控机编号] nvarchar(50) NULL,
  [启用日期] datetime NULL,
  [终止日期] datetime NULL,
  [使用单位] nvarchar(20) NULL,
  [税控码] nvarchar(100) NULL,
  [税务登记号] nvarchar(50) NULL,
  [开户银行] nvarchar(100) NULL,
  [银行帐号] nvarchar(50) NULL,
  [软件名称] nvarchar(260) NULL,
  [启动后名称] nvarchar(255) NULL
);

CREATE TABLE [SKOperator] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [SK_ID] int NULL,
  [OperatorNum] nvarchar(20) NULL,
  [UserNum] nvarchar(50) NULL,
  [Password] nvarchar(50) NULL
);

CREATE TABLE [SKStep] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [SK_ID] int NULL,
  [Stage] nvarchar(20) NULL,
  [Operate_step] int NULL,
  [Operate_type] nvarchar(20) NULL,
  [X] nvarchar(20) NULL,
  [Y] nvarchar(20) NULL,
  [KeyString] nvarchar(255) NULL,
  [Remark] nvarchar(50) NULL,
  [Operate_Help] nvarchar(255) NULL
);
CREATE INDEX [SKStep_SK_ID] ON [SKStep] ([SK_ID], [Operate_step]);

CREATE TABLE [SKTPStep] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [SK_ID] int NULL,
  [Stage] nvarchar(20) NULL,
  [Operate_step] int NULL,
  [Operate_type] nvarchar(20) NULL,
  [X] nvarchar(20) NULL,
  [Y] nvarchar(20) NULL,
  [KeyString] nvarchar(255) NULL,
  [Remark] nvarchar(50) NULL,
  [Operate_Help] nvarchar(255) NULL
);
CREATE INDEX [SKTPStep_SK_ID] ON [SKTPStep] ([SK_ID], [Operate_step]);

CREATE TABLE [SKSfxm] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [税控ID] int NULL,
  [项目编号] nvarchar(20) NULL,
  [项目名称] nvarchar(50) NULL,
  [XM_Num] nvarchar(50) NULL,
  [XM_Name] nvarchar(100) NULL,
  [XM_Xu] smallint NULL
);

-- Chart of accounts (the suite writes it; read by the invoice item settings): 上级科目代号 names
-- the parent account, NULL at the top.
CREATE TABLE [财务科目] (
  [科目代号] nvarchar(50) NOT NULL PRIMARY KEY,
  [科目名称] nvarchar(100) NULL,
  [上级科目代号] nvarchar(50) NULL
);

-- The suite's settings, one value per name; "停车费优惠签报字" holds the prefix of request numbers.
CREATE TABLE [系统设置表] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [名称] nvarchar(50) NULL,
  [值] nvarchar(200) NULL
);

-- Parking-fee discount requests, numbered prefix + year + "-" + eight-digit serial (流水号).
-- Its state follows from 提交时间, 审批时间, 审批通过, 数据处理时间 and 作废日期.
CREATE TABLE [停车费优惠签报记录] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [编号] nvarchar(50) NOT NULL,
  [流水号] int NULL,
  [日期] datetime NULL,
  [DJ_ID] int NULL,
  [车库] nvarchar(100) NULL,
  [车位] nvarchar(50) NULL,
  [车牌号] nvarchar(50) NULL,
  [登记人] nvarchar(100) NULL,
  [地址] nvarchar(200) NULL,
  [事由] nvarchar(max) NULL,
  [收费项目] nvarchar(20) NULL,
  [收费标准] money NULL,
  [当前收费标准] money NULL,
  [实收金额] money NULL,
  [调整幅度] float NULL,
  [管理处] nvarchar(20) NULL,
  [签报人] nvarchar(50) NULL,
  [调整时间] datetime NULL,
  [CzyDH] nvarchar(20) NULL,
  [UpdateDate] datetime NULL,
  [提交时间] datetime NULL,
  [审批时间] datetime NULL,
  [审批通过] bit NULL,
  [数据处理时间] datetime NULL,
  [数据处理人] nvarchar(20) NULL,
  [作废日期] datetime NULL,
  [作废人] nvarchar(20) NULL
);
CREATE UNIQUE INDEX [停车费优惠签报记录_编号] ON [停车费优惠签报记录] ([编号]);
CREATE INDEX [停车费优惠签报记录_管理处] ON [停车费优惠签报记录] ([管理处]);

-- The files attached to a request, tied to it by its 编号.
CREATE TABLE [停车费优惠签报记录附件] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [编号] nvarchar(50) NULL,
  [附件名称] nvarchar(260) NULL,
  [附件] varbinary(max) NULL
);
CREATE INDEX [停车费优惠签报记录附件_编号] ON [停车费优惠签报记录附件] ([编号]);

-- The route copied into a request at submission, one row per step (序 0: the department head's
-- step); written once and never changed.
CREATE TABLE [停车费优惠签报审批路径] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [编号] nvarchar(50) NULL,
  [序] int NULL,
  [部门] nvarchar(20) NULL,
  [岗位] nvarchar(20) NULL
);
CREATE INDEX [停车费优惠签报审批路径_编号] ON [停车费优惠签报审批路径] ([编号], [序]);

-- One approval row per step a request has reached, addressed to a position; open while 审批时间
-- is NULL. 审批结果 1 approved, 0 rejected; 审批人 is the name of who decided.
CREATE TABLE [停车费优惠签报审批单] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [编号] nvarchar(50) NULL,
  [部门] nvarchar(20) NULL,
  [岗位] nvarchar(20) NULL,
  [序] int NULL,
  [审批意见] nvarchar(500) NULL,
  [审批时间] datetime NULL,
  [审批结果] bit NULL,
  [审批人] nvarchar(50) NULL
);
CREATE INDEX [停车费优惠签报审批单_编号] ON [停车费优惠签报审批单] ([编号], [序]);
CREATE INDEX [停车费优惠签报审批单_岗位] ON [停车费优惠签报审批单] ([岗位], [审批时间]);

-- Closed periods: a department's books are closed up to and including 封帐日期 (written by the
-- suite, only read here). A department may have several rows.
CREATE TABLE [封帐] (
  [职能部门代号] nvarchar(20) NULL,
  [封帐日期] datetime NULL
);
CREATE INDEX [封帐_部门] ON [封帐] ([职能部门代号]);

-- Scan-to-pay transactions, one row per paid request; rows are only ever inserted. 日期 is the
-- service's transaction time as sent, 交易单号 and 商户订单号 are also written onto the paid WYZJ rows.
CREATE TABLE [微信交易记录] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [交易单号] nvarchar(100) NULL,
  [管理处代号] nvarchar(20) NULL,
  [应收金额] money NULL,
  [实收金额] money NULL,
  [微信号] nvarchar(100) NULL,
  [类型] nvarchar(50) NULL,
  [日期] nvarchar(50) NULL,
  [DJ_ID] int NULL,
  [商户订单号] nvarchar(100) NULL,
  [渠道] nvarchar(20) NULL,
  [收费方式] nvarchar(20) NULL
);
CREATE INDEX [微信交易记录_登记] ON [微信交易记录] ([DJ_ID]);

-- Refund vouchers of settlements, written for the suite's expense vouchers, and the suite's
-- approval paths (read only).
CREATE TABLE [报销单表] (
  [报销单ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [报销单编号] nvarchar(50) NULL,
  [流水号] int NULL,
  [部门类别编号] nvarchar(20) NULL,
  [部门代号] nvarchar(20) NULL,
  [报销费用类别] nvarchar(50) NULL,
  [报销类型] nvarchar(20) NULL,
  [报销日期] datetime NULL,
  [付款方式] nvarchar(20) NULL,
  [报销单类型] nvarchar(50) NULL,
  [制单人] nvarchar(50) NULL,
  [报销人] nvarchar(50) NULL,
  [备注] nvarchar(255) NULL,
  [CzyDH] nvarchar(20) NULL,
  [updatedate] datetime NULL,
  [审批路径编号] nvarchar(50) NULL,
  [报批日期] datetime NULL,
  [审批日期] datetime NULL,
  [审批环节序号] nvarchar(10) NULL,
  [审批通过] int NULL
);
CREATE UNIQUE INDEX [报销单表_编号] ON [报销单表] ([报销单编号]);
CREATE TABLE [报销单明细] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [报销单ID] int NULL,
  [摘要] nvarchar(255) NULL,
  [科目代号] nvarchar(50) NULL,
  [金额] money NULL,
  [CzyDH] nvarchar(20) NULL,
  [updatedate] datetime NULL
);
CREATE TABLE [报销附件] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [报销单明细ID] int NULL,
  [附件类型] nvarchar(100) NULL,
  [项目] nvarchar(50) NULL,
  [金额] money NULL,
  [附件数量] int NULL,
  [CzyDH] nvarchar(20) NULL,
  [updatedate] datetime NULL
);
CREATE TABLE [报销单审批] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [报销单ID] int NULL,
  [部门代号] nvarchar(20) NULL,
  [岗位代号] nvarchar(20) NULL,
  [同意] int NULL,
  [审批环节序号] nvarchar(10) NULL,
  [CzyDH] nvarchar(20) NULL,
  [updatedate] datetime NULL
);
CREATE TABLE [报销审批路径设置] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [审批路径代号] nvarchar(50) NULL,
  [审批路径名称] nvarchar(100) NULL,
  [本部门主管审批] int NULL,
  [本部门审批岗位] nvarchar(20) NULL,
  [报销部门类别代号] nvarchar(20) NULL,
  [报销类别] nvarchar(50) NULL
);
CREATE TABLE [报销审批路径] (
  [ID] int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  [报销审批ID] int NULL,
  [审批环节序号] nvarchar(10) NULL,
  [部门代号] nvarchar(20) NULL,
  [岗位代号] nvarchar(20) NULL
);
