-- The sample database of new labels: the program folder's Sample.mdb is built from this script when missing.
CREATE TABLE Products (
  ProductID INTEGER PRIMARY KEY,
  ProductCode VARCHAR(20) NOT NULL,
  Description VARCHAR(60),
  UnitPrice CURRENCY,
  Weight DOUBLE,
  InStock BOOLEAN,
  Added DATETIME
);
INSERT INTO Products VALUES (1, '501234567890', 'Widget, small', 1.25, 0.1, 1, '2011-03-12 14:05:09');
INSERT INTO Products VALUES (2, '501234567906', 'Widget, large', 2.5, 0.35, 1, '2011-03-14 09:30:00');
INSERT INTO Products VALUES (3, '501234567913', 'Bolt M6 x 40', 0.12, 0.02, 0, '2012-07-01 08:00:00');
INSERT INTO Products VALUES (4, '501234567920', 'Hinge, brass', 4.75, 0.2, 1, '2013-01-20 16:45:00');
INSERT INTO Products VALUES (5, '501234567937', 'Label roll 100 x 50', 12.9, 1.5, 1, '2014-11-05 11:15:30');
