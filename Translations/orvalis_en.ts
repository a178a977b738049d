<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="en">
<context>
    <name>Database</name>
    <message>
        <source>Failed to start database transaction: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to commit database transaction: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to rollback database transaction: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvalis Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Orvalis database is at version %1.%2.%3. This version of Orvalis is not compatible with your database. Please update Orvalis to latest version!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Orvalis database is at version %1.%2.%3. To open the database it will need to be updated. Would you like to update it now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database scripts were not found. Looked for the folder &quot;Schemas&quot; in %1 and in %2.</source>
        <comment>User report: the folder of schema and update scripts is missing; %1 and %2 are folders</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last query:
%1

Error message:
%2</source>
        <comment>%%1 is the query and %%2 is the message from the database system</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>About Orvalis</source>
        <comment>Title of the About dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icons and pictures drawn for Orvalis by Halvern.</source>
        <comment>About dialog: acknowledgement of the program&apos;s icons</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1
Copyright %2 Halvern. All rights reserved.</source>
        <comment>%%1 is the version number and %%2 is the year</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogLanguage</name>
    <message>
        <source>Please Select a Language</source>
        <comment>Title of the dialog that asks for the language at the first start</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogMessage</name>
    <message>
        <source>Message</source>
        <comment>Title of dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Details</source>
        <comment>Check box that shows the report&apos;s details</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogProgress</name>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated time remaining:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated finish time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m %2s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborting... Please wait while the task terminates ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExecSqlScript</name>
    <message>
        <source>The database script %1 cannot be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>command: %1, error: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExecSqlScriptThread</name>
    <message>
        <source>Creating New Database ...</source>
        <comment>Title of the progress dialog when creating a new database</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Halvern Orvalis</source>
        <comment>title of the main window indicating the program name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Language</source>
        <comment>Menu item</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ToolBar</source>
        <comment>Title of the main tool bar</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse Assets</source>
        <comment>Title for docking window that shows the assets in a tree view</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <comment>Tab label for browsing assets in a tree structure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <comment>Tab label that shows a form for searching for assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asset Details</source>
        <comment>Docking window that shows details of an asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Remote Database</source>
        <comment>Menu item to connect to a remote database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <comment>Menu item to open search tab</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download...</source>
        <comment>Menu item to download data from a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <comment>Menu item to download data from a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Halvern Orvalis</source>
        <comment>Menu item to show about company details</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Certificates...</source>
        <comment>Menu item to create certificates based on assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Certificates</source>
        <comment>Menu item to create certificates based on assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Database...</source>
        <comment>Menu item to export data from the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Database</source>
        <comment>Menu item to export data from the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Manual</source>
        <comment>Menu item to open the user manual</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Orvalis V1 Database...</source>
        <comment>Menu item to import data from a database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Orvalis V1 Database</source>
        <comment>Menu item to import data from a database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Asset(s)</source>
        <comment>Menu item to delete the selected asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Assets</source>
        <comment>Menu item to delete the selected asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add New Asset</source>
        <comment>Menu item to add a new asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload...</source>
        <comment>Menu item to upload data to a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <comment>Menu item to upload data to a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Instruments...</source>
        <comment>Menu item that opens the test instruments dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Instruments</source>
        <comment>Menu item that opens the test instruments dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global Test Sequences...</source>
        <comment>Menu item that opens the global test sequences dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global Test Sequences</source>
        <comment>Menu item that opens the global test sequences dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Asset(s)</source>
        <comment>Menu item to restore deleted assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Assets</source>
        <comment>Menu item to restore deleted assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Client</source>
        <comment>Menu item to delete the selected client</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Site</source>
        <comment>Menu item to delete the selected site</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Location</source>
        <comment>Menu item to delete the selected location</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparison Alerts...</source>
        <comment>Menu item that opens the comparison alerts dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparison Alerts</source>
        <comment>Menu item that opens the comparison alerts dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference Graphs...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference Graphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty recycle bin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset window locations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <comment>Print latest certificates for each asset selected.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Asset(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export asset(s) to CSV file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export asset(s) via Corvane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export asset(s) to Corvane.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or Hide Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>actionExportCSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Table to CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halvern Orvalis V%1</source>
        <comment>Title of the main window; %1 is the version number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No define File: %1 Line %2</source>
        <comment>Debug log: an unknown asset action was asked for</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language will be changed next time Orvalis is started. Would you like to restart now?</source>
        <comment>Question after a new language was chosen in the Change Language menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Orvalis</source>
        <comment>Message box shown when closing is refused</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Irvena remote connectinos are still active, please close the connections before closing Orvalis.</source>
        <comment>Message box shown when closing is refused while remote windows are open</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halvern Orvalis V%1 - %2</source>
        <comment>Title of the main window; %1 is the version number, %2 the database file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halvern Orvalis (Microsoft SQL Server) V%1 - %2</source>
        <comment>Title of the main window; %1 is the version number, %2 the server and database</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OleDbPrompt</name>
    <message>
        <source>Connection Properties</source>
        <comment>Title of the dialog that edits a database connection</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provider:</source>
        <comment>Connection properties dialog: label of the data provider</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server:</source>
        <comment>Connection properties dialog: label of the server name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database:</source>
        <comment>Connection properties dialog: label of the database name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use integrated security</source>
        <comment>Connection properties dialog: log on with the user&apos;s own account</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name:</source>
        <comment>Connection properties dialog: label of the login name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <comment>Connection properties dialog: label of the login password</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvalisMsg</name>
    <message>
        <source>Error in template file. Missing end of marker</source>
        <comment>User report: certificate template error</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database is not a Orvalis database or it has become corrupted. The database will now be closed.</source>
        <comment>User report: not a product database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error using MsSQL master database.</source>
        <comment>User report: SQL Server master database error</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred when reading PNQ data. Possible causes for this error are transfering data between unsupported test devices or that the protocol files have been corrupted.</source>
        <comment>User report: tester data unreadable</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A version of Adobe Acrobat could not be found on your system. Acrobat must be installed to open the manual.</source>
        <comment>User report: no PDF viewer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find asset.</source>
        <comment>User report: asset not found</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device failed to open.</source>
        <comment>User report: serial port did not open</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tranmission errors occurred during the upload and not all data could be uploaded.

Please check your RS-232 cables or bluetooth connections and try again.</source>
        <comment>User report: upload transmission errors</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported instrument type connected</source>
        <comment>User report: unsupported instrument</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::DialogMessage</name>
    <message>
        <source>Info Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical Msg Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fatal Msg Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::EquipmentClassString</name>
    <message>
        <source> - </source>
        <comment>No equipment class</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class I</source>
        <comment>Type Class 1 equipment class</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class II</source>
        <comment>Type Class 2 equipment class</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <comment>Unknown equipment class</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::MainsPolarityString</name>
    <message>
        <source>Reversed</source>
        <comment>Reversed mains polarity</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <comment>Normal mains polarity</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::Message</name>
    <message>
        <source>[Trace] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Debug] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Info] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Warning] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Critical] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Fatal] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Unknown msg type]</source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZvCore Message</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZvGui Message</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown memory msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of memory</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown file msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file format</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message opening file for reading</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message opening file for writing</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message saving file</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message deleting file</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown database msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message connecting to database</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message opening database</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lost database connection</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown application msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::PatientConnectionTypeString</name>
    <message>
        <source>B</source>
        <comment>A short string for type B type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type B</source>
        <comment>A longer string for type B type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BF</source>
        <comment>A short string for type BF type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type BF</source>
        <comment>A longer string for type BF type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF</source>
        <comment>A short string for type CF type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type CF</source>
        <comment>A longer string for type CF type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::PnqTestElementDetails</name>
    <message>
        <source>Visual Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Bond</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Bond Negative</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Bond 25A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation EUT 250V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation EUT 500V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation AP 250V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation AP 500V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation Applied Parts Mains 250V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation Applied Parts Mains 500V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Leakage (Direct)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Leakage (NFPA99)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Leakage (AS/NZS 3551)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Leakage (AS/NZS 3200)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enclosure Leakage (60601)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chassis Leakage (NFPA99)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enclosure Leakage (AS/NZS 3200)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipment Leakage (Direct)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipment Leakage (Alternative)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied Part Leakage (Direct)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied Part Leakage (Alternative)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage (60601)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage (NFPA99)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipment Leakage (Differential)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied Part Leakage (AS/NZS 3551)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage (AS / NZS 3200)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage F Type (60601)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage F Type (NFPA 99)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mains Contact Current (AS/NZS 3551)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage F Type (AS / NZS 3200)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Auxiliary Leakage (60601)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Auxiliary AP-AP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Auxiliary Applied Part to All Leakage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Auxiliary Leakage (AS/NZS 3200)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IEC Wiring Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live-PE voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutral-PE Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live-Neutral Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Leak Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Pop-off Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP settings (O-curve)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Monitor Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Start Simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Start Chronometer Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Chronometer Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 End Chronometer Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Test Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Test Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Test Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start All Tests</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Static Pressure Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Stop Static Pressure Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IBP Static Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance Wave Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation EUT 50V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation EUT 100V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation AP 50V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation AP 100V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation Applied Parts Mains 50V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation Applied Parts Mains 100V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REM Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HF Leakage Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous Power Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graph Power Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Load Power Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AED Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synch Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow Rate Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Occlusion Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCA Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous Power Test (PtP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graph Power Test (PtP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Load Power Test (PtP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous Current Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graph Current Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Load Current Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Test</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::ResultACDCString</name>
    <message>
        <source>AC/DC combined</source>
        <comment>Both AC and DC tests performed or the tests AC/DC has no meaning in this context</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AC</source>
        <comment>AC tests performed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DC</source>
        <comment>DC tests performed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <comment>Unknown AC/DC test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::SingleFaultConditionString</name>
    <message>
        <source>Neutral O/C</source>
        <comment>Neutral open circuit single fault condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth O/C</source>
        <comment>Earth open circuit single fault condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source Reversed</source>
        <comment>SIP/SOP reversed polarity single fault condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - </source>
        <comment>Single fault condition not applicable</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::StatusString</name>
    <message>
        <source>Deleted</source>
        <comment>The result has been deleted</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass</source>
        <comment>The result is a pass</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail</source>
        <comment>The result is a fail</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped</source>
        <comment>The test was omitted</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <comment>The result is just info. Pass/fail makes no sense for this test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alert</source>
        <comment>The result is a pass although it warants a warning</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded</source>
        <comment>There are no results because the asset has been uploaded without results</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::TestModeString</name>
    <message>
        <source>Manual</source>
        <comment>A manual test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semi-automatic</source>
        <comment>A Semi-automatic test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <comment>A fully automatic test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
